/*
 * Accepts stream connections, chooses the certificate each one is served with and passes pushed
 * data on to the sessions. The server holds only weak pointers, so a session that has ended drops
 * out without reporting back. Pushes go through live(), which skips closed and unauthenticated
 * sessions. The session list has no lock and relies on the I/O thread.
 */
#include "fake_exchange/stream_server.h"

#include <algorithm>

namespace fake_exchange {

StreamServer::StreamServer(asio::io_context& io, ExchangeState& state, TlsContexts& tls,
                           std::function<void()> on_market_subscription)
    : state_(state),
      tls_(tls),
      on_market_subscription_(std::move(on_market_subscription)),
      listener_(io, [this](asio::ip::tcp::socket s) { accept(std::move(s)); }) {}

void StreamServer::accept(asio::ip::tcp::socket socket) {
    std::optional<FaultRule> fault;
    size_t index = 0;
    {
        std::lock_guard lock(state_.mutex);
        // Connections are numbered from 1, across all of them.
        index = ++state_.stream_connections;
        fault = state_.take_fault(Service::stream, true);
    }
    asio::ssl::context* tls = tls_.trusted.get();
    // Other kinds of fault keep the trusted context and take effect inside the session.
    if (fault && fault->kind == FaultKind::untrusted_certificate) tls = tls_.untrusted.get();
    if (fault && fault->kind == FaultKind::wrong_name) tls = tls_.wrong_name.get();
    auto session = std::make_shared<StreamSession>(
        std::move(socket), *tls, state_, index, fault,
        SessionHooks{on_market_subscription_, [this](const BookChanges& changes) { push_changes(changes); }});
    // Clears out ended sessions, so the list does not grow with every connection ever made.
    std::erase_if(sessions_, [](const auto& w) { return w.expired(); });
    sessions_.push_back(session);
    session->start();
}

std::vector<std::shared_ptr<StreamSession>> StreamServer::live() {
    std::vector<std::shared_ptr<StreamSession>> out;
    for (const auto& w : sessions_)
        if (auto s = w.lock(); s && !s->closed() && s->authenticated()) out.push_back(std::move(s));
    return out;
}

void StreamServer::push_bytes(const std::string& bytes, bool split) {
    for (auto& s : live()) s->send_bytes(bytes, split);
}

void StreamServer::push_market_change(const nlohmann::ordered_json& mc) {
    for (auto& s : live()) s->send_market_change(mc);
}

void StreamServer::push_changes(const BookChanges& changes) {
    for (auto& s : live()) s->send_changes(changes);
}

void StreamServer::push_line_fault(const std::string& name) {
    for (auto& s : live()) s->send_line_fault(name);
}

void StreamServer::end_sessions(const std::string& last_bytes, StreamEnd how) {
    for (auto& s : live()) s->end_after(last_bytes, how);
}

void StreamServer::drop_sessions() {
    // Walks the whole list and not live(), so connections still in the handshake or not yet
    // authenticated are closed too.
    for (const auto& w : sessions_)
        if (auto s = w.lock()) s->close();
    sessions_.clear();
}

void StreamServer::close_all() {
    drop_sessions();
    static_cast<void>(listener_.set_listening(false));
}

}  // namespace fake_exchange
