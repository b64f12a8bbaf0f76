#pragma once

#include <chrono>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fake_exchange/http_message.h"
#include "fake_exchange/model.h"
#include "fake_exchange/order_book.h"

namespace fake_exchange {

// One HTTPS request as it arrived.
struct RecordedRequest {
    size_t connection = 0;  // 1-based count of the HTTPS connection it came on
    std::chrono::steady_clock::time_point arrived;
    std::string method;
    std::string target;
    HeaderList headers;
    std::string body;  // the body bytes after transfer decoding
};

// One line a stream client sent, without its line end.
struct RecordedLine {
    size_t connection = 0;
    std::chrono::steady_clock::time_point arrived;
    std::string line;
};

// Everything the servers share. Every member is guarded by `mutex`; handlers take it briefly and
// never across a network wait.
struct ExchangeState {
    explicit ExchangeState(Scenario scenario_in);

    // The first matching fault of that stage, with its use counted (it is dropped when used up).
    std::optional<FaultRule> take_fault(Service service, bool connection_stage, const std::string& path = {},
                                        const std::vector<std::string>& rpc_methods = {},
                                        const std::string& body = {});
    std::string new_clock();
    bool known_clock(const std::string& clock) const;

    std::mutex mutex;
    Scenario scenario;
    OrderBook orders;
    bool session_valid = true;  // false after a logout until the next login
    std::vector<RecordedRequest> requests;
    std::vector<RecordedLine> stream_lines;
    std::vector<RecordedLine> sent_messages;  // every message the stream composed itself
    size_t https_connections = 0;
    size_t stream_connections = 0;
    size_t stream_authenticated = 0;  // connections authenticated and still open
    size_t replay_applied = 0;        // recorded lines the books have taken, of the furthest replay

    static constexpr size_t max_records = 200'000;

private:
    std::set<std::string> clocks_;
    uint64_t next_clock_ = 1;
};

}  // namespace fake_exchange
