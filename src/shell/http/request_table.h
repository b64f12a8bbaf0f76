#pragma once

#include "shell/http/cancel_signal.h"
#include "shell/http/request.h"
#include "util/result.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace shell::http {

// Requests by id, from fetch until their body is read: pending, then sending, then holding a
// response body. Pending requests and unread bodies expire; a request being sent never does
// (its own time-outs end it). Thread-safe.
class RequestTable {
public:
    using Clock = std::chrono::steady_clock;

    explicit RequestTable(std::chrono::milliseconds retention) : retention_(retention) {}

    std::uint64_t add(PreparedRequest request, Clock::time_point now);

    struct Started {
        PreparedRequest request;
        std::shared_ptr<CancelSignal> cancel;
    };
    // A pending request moves to sending.
    util::Result<Started> start(std::uint64_t rid);
    void store_body(std::uint64_t rid, std::string body, Clock::time_point now);
    void forget(std::uint64_t rid);

    util::Result<std::string> take_body(std::uint64_t rid);
    util::Result<util::Unit> drop_body(std::uint64_t rid);
    // A request that already has its response is left alone.
    util::Result<util::Unit> cancel(std::uint64_t rid);
    void cancel_all();
    void drop_expired(Clock::time_point now);

private:
    enum class Stage { Pending, Sending, Answered };
    struct Entry {
        Stage stage = Stage::Pending;
        std::optional<PreparedRequest> request;
        std::shared_ptr<CancelSignal> cancel;
        std::string body;
        Clock::time_point since;
    };

    const std::chrono::milliseconds retention_;
    std::mutex mutex_;
    std::uint64_t last_id_ = 0;
    std::unordered_map<std::uint64_t, Entry> entries_;
};

}  // namespace shell::http
