/*
 * Runs a small scripted HTTP server for client tests. One thread accepts connections and starts a
 * further thread for each, which collects bytes, cuts them into requests, asks the handler for a
 * reply and sends it. The request log is shared between these threads and the test, and is guarded
 * by mutex_. The loops poll briefly and re-check stop_, which lets the destructor join the threads
 * without having to interrupt a blocked call.
 */
#include "loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <optional>

namespace http_test {
namespace {

using namespace std::chrono_literals;

// Every wait is short and re-checks the stop flag; the whole server gives up after this.
constexpr auto kLifetime = 8s;
constexpr int kWaitMs = 20;

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // std::tolower is undefined for negative values, which a plain char can hold for bytes
        // above 127, hence the casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

// Expects the head without its closing blank line, and returns nullopt when the request line lacks
// two spaces. For "GET /x HTTP/1.1" the spaces are at 3 and 6, so the target is the 6 - 3 - 1 = 2
// characters "/x".
std::optional<ServedRequest> parse_head(std::string_view head) {
    ServedRequest request;
    const auto line_end = head.find("\r\n");
    const auto request_line = head.substr(0, line_end);
    const auto first_space = request_line.find(' ');
    const auto second_space = request_line.find(' ', first_space + 1);
    if (first_space == head.npos || second_space == head.npos) return std::nullopt;
    request.method = std::string(request_line.substr(0, first_space));
    request.target = std::string(request_line.substr(first_space + 1, second_space - first_space - 1));
    std::size_t at = line_end + 2;
    while (at < head.size()) {
        auto end = head.find("\r\n", at);
        // The caller cuts the head before its final line break, so the last header runs to the end
        // of the text.
        if (end == head.npos) end = head.size();
        const auto line = head.substr(at, end - at);
        const auto colon = line.find(':');
        if (colon != line.npos) {
            auto value = line.substr(colon + 1);
            while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
            request.headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
        }
        at = end + 2;
    }
    return request;
}

std::string render(const CannedReply& reply) {
    std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + reply.reason + "\r\n";
    for (const auto& [name, value] : reply.headers) out += name + ": " + value + "\r\n";
    // The connection stays open after a reply, so the client needs this length to find the end of
    // the body. A handler that also listed Content-Length in its headers would send it twice.
    out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n\r\n";
    out += reply.body;
    return out;
}

bool send_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // send may take just part of the bytes, so the loop continues with the rest. MSG_NOSIGNAL
        // turns a write to a closed peer into an error return instead of a SIGPIPE that would end
        // the test process.
        const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

}  // namespace

std::string ServedRequest::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (same_name(key, name)) return value;
    }
    // An absent header and one with an empty value look the same here; has_header tells them
    // apart.
    return {};
}

bool ServedRequest::has_header(std::string_view name) const {
    for (const auto& header : headers) {
        if (same_name(header.first, name)) return true;
    }
    return false;
}

LoopbackServer::LoopbackServer(Handler handler, int max_connections) : handler_(std::move(handler)) {
    listen_fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // The port in address is still 0, so bind lets the system choose one and getsockname reads it
    // back. If a step fails, port_ stays 0 and no thread starts. Listening begins before the
    // constructor returns, so a client may connect at once.
    if (listen_fd_ >= 0 && ::bind(listen_fd_, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
        ::listen(listen_fd_, 16) == 0 &&
        ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port_ = ntohs(address.sin_port);
        accept_thread_ = std::thread([this, max_connections] { accept_loop(max_connections); });
    }
}

LoopbackServer::~LoopbackServer() {
    // The order matters: the accept thread appends to connection_threads_, so it must have ended
    // before that vector is walked, and the listening socket must outlive the thread that polls
    // it.
    stop_ = true;
    if (accept_thread_.joinable()) accept_thread_.join();
    for (auto& thread : connection_threads_) thread.join();
    if (listen_fd_ >= 0) ::close(listen_fd_);
}

std::string LoopbackServer::url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::vector<ServedRequest> LoopbackServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

bool LoopbackServer::wait_for_requests(std::size_t count) const {
    std::unique_lock lock(mutex_);
    // The predicate is tested before waiting, so requests that arrived earlier count and no
    // notification is missed.
    return arrived_.wait_for(lock, 5s, [&] { return requests_.size() >= count; });
}

bool LoopbackServer::stopping() const { return stop_.load(); }

void LoopbackServer::accept_loop(int max_connections) {
    const auto end = std::chrono::steady_clock::now() + kLifetime;
    // connections_ is never decremented, so the limit applies to connections accepted over the
    // server's life, not to those open at once.
    while (!stopping() && connections_.load() < max_connections && std::chrono::steady_clock::now() < end) {
        pollfd waiting{listen_fd_, POLLIN, 0};
        if (::poll(&waiting, 1, kWaitMs) <= 0) continue;
        const int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        ++connections_;
        connection_threads_.emplace_back([this, fd] { serve(fd); });
    }
}

void LoopbackServer::serve(int fd) {
    // The time runs from the start of this connection, so one accepted after 7 seconds may be
    // served until about second 15.
    const auto end = std::chrono::steady_clock::now() + kLifetime;
    std::string buffer;
    bool stalled = false;
    while (!stopping() && std::chrono::steady_clock::now() < end) {
        pollfd waiting{fd, POLLIN, 0};
        if (::poll(&waiting, 1, kWaitMs) <= 0) continue;
        char chunk[16384];
        const ssize_t got = ::recv(fd, chunk, sizeof(chunk), 0);
        if (got <= 0) break;
        // A stalled connection is still read, with the bytes thrown away, so that the peer closing
        // it is noticed.
        if (stalled) continue;
        buffer.append(chunk, static_cast<std::size_t>(got));

        // Answer every complete request in the buffer, in order.
        for (;;) {
            const auto head_end = buffer.find("\r\n\r\n");
            if (head_end == std::string::npos) break;
            auto request = parse_head(std::string_view(buffer).substr(0, head_end));
            if (!request) break;
            const std::string length_text = request->header("content-length");
            const std::size_t length = length_text.empty() ? 0 : std::stoul(length_text);
            // Waits for the whole body: with head_end at 40 and a length of 10, 54 bytes are
            // needed. Just those are erased afterwards, so a following request already in the
            // buffer is kept.
            if (buffer.size() < head_end + 4 + length) break;
            request->body = buffer.substr(head_end + 4, length);
            buffer.erase(0, head_end + 4 + length);

            // Runs on the connection's thread without the lock, so a handler may call requests(),
            // but handlers for different connections can run at the same time and must guard state
            // they share.
            const CannedReply reply = handler_(*request);
            {
                std::lock_guard lock(mutex_);
                // Logged before the reply is sent, so a client that has its answer will find the
                // request in requests().
                requests_.push_back(std::move(*request));
            }
            arrived_.notify_all();
            if (reply.stall) {
                stalled = true;
                break;
            }
            if (!send_all(fd, render(reply))) break;
        }
    }
    ::close(fd);
}

}  // namespace http_test
