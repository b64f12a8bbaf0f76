#pragma once

#include "orders/retry_policy.h"
#include "orders/rpc_call.h"
#include "util/result.h"

#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace orders {

struct TransportSettings {
    std::chrono::milliseconds connect_timeout;
    std::chrono::milliseconds request_timeout;
    std::chrono::seconds idle_keep;
    std::chrono::seconds tcp_keepalive;
    // PEM roots trusted instead of the system bundle; unset in a production client.
    std::optional<std::string> ca_pem;
};

// One send of a call on one easy handle, driven by the client's multi handle. The request is
// put on the wire at most once: libcurl would silently send it again on a fresh connection when
// a reused one dies before answering, and that second send is refused here.
class RpcAttempt {
public:
    static util::Result<std::unique_ptr<RpcAttempt>> create(const RpcCall& call, const std::string& url,
                                                            const TransportSettings& settings);
    ~RpcAttempt();
    RpcAttempt(const RpcAttempt&) = delete;
    RpcAttempt& operator=(const RpcAttempt&) = delete;

    CURL* easy() const { return easy_; }
    AttemptOutcome finish(CURLcode code);

private:
    RpcAttempt() = default;
    bool configure(const RpcCall& call, const std::string& url, const TransportSettings& settings);
    std::string error_text(CURLcode code) const;
    static int on_send_start(void* self, char*, char*, int, int);
    static std::size_t on_header(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t on_body(char* data, std::size_t size, std::size_t count, void* self);

    CURL* easy_ = nullptr;
    curl_slist* headers_ = nullptr;
    std::string body_out_;
    std::string body_in_;
    int sends_started_ = 0;
    bool answer_started_ = false;
    char error_[CURL_ERROR_SIZE] = {};
};

}  // namespace orders
