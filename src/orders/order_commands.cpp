/*
 * Turns the arguments of the order commands into calls and passes them to a sender, with a
 * callback that settles the reply. Each command differs in its reference, in whether it may be
 * repeated and in its number of attempts. The default sender unpacks the call for the process's
 * shared client.
 */
#include "orders/order_commands.h"

#include "orders/betting_rpc.h"

namespace orders {
namespace {

RpcCall call_from(const shell::Json& args, std::string command, std::string reference, bool idempotent,
                  std::uint8_t max_attempts) {
    // Filled by position, and the first six fields are all strings: swapping two would still
    // compile and could send the session token as the app key.
    return RpcCall{args.at("body").get<std::string>(),
                   std::move(command),
                   args.at("bettingUrl").get<std::string>(),
                   args.at("appKey").get<std::string>(),
                   args.at("ssoid").get<std::string>(),
                   std::move(reference),
                   idempotent,
                   max_attempts};
}

void answer_with(const RpcSender& send, RpcCall call, const shell::Reply& reply) {
    // The reply is captured by value because the callback may run after the command has returned,
    // when the caller's reference may be gone.
    send(std::move(call), [reply](RpcResult result) {
        if (result) return reply.resolve(*result);
        reply.reject(result.error());
    });
}

}  // namespace

const RpcSender& process_sender() {
    static const RpcSender sender = [](RpcCall call, RpcDone done) {
        send_betting_rpc(std::move(call.body), std::move(call.command), std::move(call.url), std::move(call.app_key),
                         std::move(call.session_token), std::move(call.reference), call.idempotent,
                         call.max_attempts, std::move(done));
    };
    return sender;
}

// A placement is sent again only when no connection could be made.
void place_order(const shell::Json& args, const shell::Reply& reply, const RpcSender& send) {
    // Marked as not idempotent, with at most two attempts.
    answer_with(send, call_from(args, "place_order", args.at("customerOrderRef").get<std::string>(), false, 2), reply);
}

void cancel_order(const shell::Json& args, const shell::Reply& reply, const RpcSender& send) {
    // The caller states for each cancellation whether it is idempotent; up to three attempts are
    // allowed.
    answer_with(send,
                call_from(args, "cancel_order", args.at("customerRef").get<std::string>(),
                          args.at("idempotent").get<bool>(), 3),
                reply);
}

void list_orders(const shell::Json& args, const shell::Reply& reply, const RpcSender& send) {
    // Listing changes nothing at the exchange, so it is marked idempotent and carries no
    // reference.
    answer_with(send, call_from(args, "list_orders", "", true, 2), reply);
}

}  // namespace orders
