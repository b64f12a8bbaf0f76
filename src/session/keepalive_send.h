#pragma once

#include "net/root_certificates.h"
#include "session/keepalive_state.h"
#include "util/result.h"

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace session::keepalive_native {

inline constexpr std::string_view kClientBuildFailed = "failed to build keepalive client";

struct KeepAliveAnswer {
    long status = 0;
    std::optional<std::string> body;  // none when it could not be read
};

struct KeepAliveClientSettings {
    std::chrono::milliseconds connect_timeout{10'000};
    std::chrono::milliseconds request_timeout{30'000};
    std::chrono::seconds idle_keep{90};
    std::chrono::seconds tcp_keepalive{30};
    // The only roots trusted: the process's exchange roots unless a test gives its own.
    net::RootCertificates roots;
};

// KEEPALIVE_CLIENT: one pooled connection for the native keep-alives; one request at a time.
class KeepAliveClient {
public:
    static util::Result<std::shared_ptr<KeepAliveClient>> create(KeepAliveClientSettings settings);
    ~KeepAliveClient();
    KeepAliveClient(const KeepAliveClient&) = delete;
    KeepAliveClient& operator=(const KeepAliveClient&) = delete;

    // An empty POST with the recipe's headers; the error and its causes when no answer came.
    util::Result<KeepAliveAnswer> post(const Recipe& recipe);

private:
    KeepAliveClient() = default;
    KeepAliveClientSettings settings_;
    std::mutex mutex_;
    void* easy_ = nullptr;
};

// The "keepalive-native" detail of one request's outcome.
std::string keepalive_outcome_detail(const util::Result<KeepAliveAnswer>& outcome);

// Posts the recipe, records the outcome in STATE and logs it. Blocks for up to the client's
// time-out; the supervisor starts it off its own task.
void send_native_keepalive(const Recipe& recipe);
void send_native_keepalive_with(KeepAliveClient* client, const Recipe& recipe,
                                const std::function<void(std::string_view, std::string_view)>& log);

}  // namespace session::keepalive_native
