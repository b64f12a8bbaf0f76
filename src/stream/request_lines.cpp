/*
 * Builds the JSON request lines for authentication, market and order subscriptions and the
 * heartbeat, each with a fixed id from 1 to 4. Two lines are serialised from ordered JSON and two
 * are joined by hand to keep their spacing; caller text is escaped in both cases, so a line feed
 * inside a value cannot split a request.
 */
#include "stream/request_lines.h"

#include "stream/market_ids.h"

#include <nlohmann/json.hpp>

namespace stream {
namespace {

using OrderedJson = nlohmann::ordered_json;

// A JSON string literal; bytes that are not UTF-8 become U+FFFD instead of throwing.
std::string json_string(std::string_view text) {
    return OrderedJson(std::string(text)).dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

// An indent of -1 puts everything on one line without spaces, and the ordered type keeps the keys
// in insertion order.
std::string compact(const OrderedJson& value) {
    return value.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

}  // namespace

std::string authentication_line(std::string_view app_key, std::string_view session) {
    return "{\"op\": \"authentication\",\"id\":1, \"appKey\": " + json_string(app_key) + ", \"session\": " +
           json_string(session) + "}";
}

std::string market_subscription_line(std::string_view market_ids, const ResumeClocks& clocks) {
    auto ids = market_id_list(market_ids);
    if (ids.empty()) ids.emplace_back("1.0");
    OrderedJson line = {
        {"op", "marketSubscription"},
        {"conflateMs", 0},
        {"heartbeatMs", 5000},
        {"id", 2},
        {"marketFilter", {{"marketIds", ids}}},
        {"marketDataFilter",
         {{"fields", {"EX_BEST_OFFERS_DISP", "EX_ALL_OFFERS", "EX_TRADED", "EX_TRADED_VOL", "EX_LTP",
                      "EX_MARKET_DEF", "SP_TRADED", "SP_PROJECTED"}}}},
    };
    // Clocks are added last and only when set: with just clk "AB" the line ends in ,"clk":"AB"}
    // and has no initialClk.
    if (clocks.initial_clk) line["initialClk"] = *clocks.initial_clk;
    if (clocks.clk) line["clk"] = *clocks.clk;
    return compact(line);
}

std::string order_subscription_line(const ResumeClocks& clocks) {
    std::string line = "{\"op\": \"orderSubscription\", \"conflateMs\": 0, \"heartbeatMs\": 5000, \"id\":3";
    if (clocks.initial_clk) line += ", \"initialClk\":" + json_string(*clocks.initial_clk);
    if (clocks.clk) line += ", \"clk\":" + json_string(*clocks.clk);
    line.push_back('}');
    return line;
}

std::string heartbeat_line() { return compact(OrderedJson{{"op", "heartbeat"}, {"id", 4}}); }

// Blank text such as " " gives false here, while market_subscription_line still sends its
// placeholder market.
bool wants_order_subscription(std::string_view market_ids) { return !trim_white_space(market_ids).empty(); }

}  // namespace stream
