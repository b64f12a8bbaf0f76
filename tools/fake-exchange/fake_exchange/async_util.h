#pragma once

#include <asio.hpp>
#include <asio/experimental/as_tuple.hpp>

#include <exception>

namespace fake_exchange {

// Awaited operations answer (error_code, ...) instead of throwing.
constexpr auto use_tuple = asio::experimental::as_tuple(asio::use_awaitable);

// Runs a coroutine on `executor`; whatever it throws ends that coroutine only.
template <class Executor, class Awaitable>
void spawn_detached(Executor executor, Awaitable awaitable) {
    asio::co_spawn(executor, std::move(awaitable), [](std::exception_ptr) {});
}

// Resets a TCP socket: the peer sees a connection reset, not an orderly close.
template <class Socket>
void reset_socket(Socket& socket) {
    asio::error_code ec;
    socket.set_option(asio::socket_base::linger(true, 0), ec);
    socket.close(ec);
}

}  // namespace fake_exchange
