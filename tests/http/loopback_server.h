#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace http_test {

using Headers = std::vector<std::pair<std::string, std::string>>;

struct ServedRequest {
    std::string method;
    std::string target;
    Headers headers;
    std::string body;

    // The first value of `name` (any case), empty when absent.
    std::string header(std::string_view name) const;
    bool has_header(std::string_view name) const;
};

struct CannedReply {
    int status = 200;
    std::string reason = "OK";
    Headers headers;
    std::string body;
    // Never answer; the connection stays open until the server stops.
    bool stall = false;
};

// A small HTTP/1.1 server on 127.0.0.1 and an ephemeral port, keeping connections alive,
// serving at most `max_connections` connections for at most a few seconds.
class LoopbackServer {
public:
    using Handler = std::function<CannedReply(const ServedRequest&)>;

    explicit LoopbackServer(Handler handler, int max_connections = 8);
    ~LoopbackServer();

    std::uint16_t port() const { return port_; }
    // "http://127.0.0.1:<port>" + path
    std::string url(std::string_view path) const;
    int connections() const { return connections_.load(); }
    std::vector<ServedRequest> requests() const;
    // False if fewer than `count` requests arrived within a few seconds.
    bool wait_for_requests(std::size_t count) const;

private:
    void accept_loop(int max_connections);
    void serve(int fd);
    bool stopping() const;

    Handler handler_;
    int listen_fd_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    mutable std::mutex mutex_;
    mutable std::condition_variable arrived_;
    std::vector<ServedRequest> requests_;
    std::vector<std::thread> connection_threads_;
    std::thread accept_thread_;
};

}  // namespace http_test
