#pragma once

#include "orders/rpc_call.h"
#include "shell/invocation.h"

#include <functional>

namespace orders {

// Where an order command's call goes: the process's client unless a test gives its own.
using RpcSender = std::function<void(RpcCall call, RpcDone done)>;

const RpcSender& process_sender();

// The bodies of place_order_native, cancel_order_native and list_orders_native, with their
// retry policies. Arguments are decoded and the caller's window checked by the dispatcher;
// `reply` is answered once, possibly on another thread.
void place_order(const shell::Json& args, const shell::Reply& reply, const RpcSender& send = process_sender());
void cancel_order(const shell::Json& args, const shell::Reply& reply, const RpcSender& send = process_sender());
void list_orders(const shell::Json& args, const shell::Reply& reply, const RpcSender& send = process_sender());

}  // namespace orders
