#pragma once

#include "net/root_certificates.h"
#include "orders/rpc_attempt.h"
#include "orders/rpc_call.h"
#include "util/result.h"

#include <curl/curl.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace orders {

inline constexpr std::string_view kBlockedHost = "BLOCKED|disallowed betting host";

struct ClientSettings {
    std::chrono::milliseconds connect_timeout{4'000};
    std::chrono::milliseconds request_timeout{15'000};
    std::chrono::seconds idle_keep{30};
    std::chrono::seconds tcp_keepalive{15};
    std::chrono::milliseconds retry_wait{250};
    std::vector<std::string> betting_domains = {};
    // The only roots trusted: the process's exchange roots unless a test gives its own.
    net::RootCertificates roots;
    // Writes one connection-log event (the command name and its suffix, the detail).
    std::function<void(std::string_view event, std::string_view detail)> log;
#if KELVARIN_TEST_BUILD
    // The fake exchange's loopback host, admitted exactly.
    std::vector<std::string> test_hosts;
#endif
};

// The one pooled HTTPS client of the betting calls: a worker thread drives every call on one
// libcurl multi handle, so calls run side by side and share its pool of connections.
class BettingRpcClient {
public:
    static util::Result<std::unique_ptr<BettingRpcClient>> create(ClientSettings settings);
    // Calls still running answer "AMBIGUOUS|betting rpc client stopped".
    ~BettingRpcClient();
    BettingRpcClient(const BettingRpcClient&) = delete;
    BettingRpcClient& operator=(const BettingRpcClient&) = delete;

    // Checks the host and the headers, then sends with the call's retry policy; `done` is
    // called once.
    void send(RpcCall call, RpcDone done);

private:
    struct Call;
    explicit BettingRpcClient(ClientSettings settings, CURLM* multi);
    void run();
    void start_due(std::chrono::steady_clock::time_point now);
    void end_attempt(CURL* easy, CURLcode code);
    void log(const RpcCall& call, const LogEvent& event) const;
    int wait_ms(std::chrono::steady_clock::time_point now) const;

    const ClientSettings settings_;
    const TransportSettings transport_;
    std::vector<std::string> exact_hosts_;
    CURLM* multi_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Call>> inbox_;
    bool stopping_ = false;
    // Worker thread only.
    std::vector<std::unique_ptr<Call>> calls_;
    std::thread thread_;
};

}  // namespace orders
