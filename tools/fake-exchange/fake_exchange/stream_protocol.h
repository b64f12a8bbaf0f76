#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fake_exchange/book_changes.h"
#include "fake_exchange/model.h"
#include "util/result.h"

namespace fake_exchange::stream {

// A market or order subscription as the client asked for it.
struct Subscription {
    int64_t id = 0;
    std::vector<std::string> market_ids;  // empty: no market filter
    std::set<std::string> fields;         // empty: every field
    size_t ladder_levels = 3;             // depth of the best-offer ladders
    int64_t heartbeat_ms = 5000;
    std::optional<std::string> initial_clk;
    std::optional<std::string> clk;
    bool segmentation_enabled = true;
};

util::Result<Subscription> parse_subscription(const nlohmann::ordered_json& request);

std::string connection_line(const std::string& connection_id);
nlohmann::ordered_json success_status(int64_t id);
nlohmann::ordered_json failure_status(int64_t id, const std::string& code, const std::string& message, bool closed,
                              const std::string& connection_id);
std::string error_message(const std::string& code);

// The exchange's checks of an authentication request, in its order; empty when it passes.
std::string check_authentication(const nlohmann::ordered_json& request, const Credentials& credentials,
                                 const std::optional<std::string>& forced_error, size_t authenticated_now,
                                 size_t max_connections);

bool subscribed_to(const Subscription& subscription, const std::string& market_id);

// One image "mc" entry with what the subscription's fields select; levels in no particular order.
nlohmann::ordered_json market_change(const Market& market, const std::vector<RunnerView>& runners,
                                     const Subscription& subscription);
// One delta "mc" entry, or null when the subscription's fields select nothing of it.
nlohmann::ordered_json market_delta(const MarketDelta& delta, const Subscription& subscription);
nlohmann::ordered_json market_definition(const Market& market);

// The SUB_IMAGE of the subscribed markets' "mc" entries: one message, or SEG_START, SEG, ...,
// SEG_END when `segment_markets` splits them. Clocks are those of the subscription's new state.
std::vector<nlohmann::ordered_json> market_image(nlohmann::ordered_json changes, const Subscription& subscription,
                                         size_t segment_markets, const std::string& initial_clk,
                                         const std::string& clk, int64_t heartbeat_ms, int64_t pt);

// The bytes of a named line fault (line end included) and whether they are to be split across
// two TLS records. Names: invalid_json, invalid_utf8, blank_line, lf_only, split_line, huge_line.
struct FaultBytes {
    std::string bytes;
    bool split = false;
};
util::Result<FaultBytes> line_fault(const std::string& name, const std::string& clk, int64_t pt);
const std::vector<std::string>& line_fault_names();

constexpr size_t huge_line_bytes = 300'000;

}  // namespace fake_exchange::stream
