/*
 * Compares the request lines sent to the exchange with their expected text, byte for byte, so
 * spacing and key order count as well as the values. The market cases build their expectation
 * through market_line, which holds the fixed parts, while the other lines are written out in full.
 * A last test covers when an order subscription is wanted at all.
 */
#include "stream/request_lines.h"

#include <gtest/gtest.h>

namespace {

// Kept apart because the clocks, when there are any, come directly after this filter and before
// the closing brace.
const std::string kFields =
    "\"marketDataFilter\":{\"fields\":[\"EX_BEST_OFFERS_DISP\",\"EX_ALL_OFFERS\",\"EX_TRADED\",\"EX_TRADED_VOL\","
    "\"EX_LTP\",\"EX_MARKET_DEF\",\"SP_TRADED\",\"SP_PROJECTED\"]}";

// The ids must come already quoted and separated by commas, and the clocks with their leading
// comma, since both are pasted in as they are.
std::string market_line(const std::string& ids, const std::string& clocks = "") {
    return "{\"op\":\"marketSubscription\",\"conflateMs\":0,\"heartbeatMs\":5000,\"id\":2,\"marketFilter\":{"
           "\"marketIds\":[" +
           ids + "]}," + kFields + clocks + "}";
}

TEST(RequestLines, AreTheExchangesBytes) {
    const stream::ResumeClocks none;
    // The initial clock comes first and the clock second; the cases below use both, neither, or
    // the second alone.
    const stream::ResumeClocks both{"ic", "c"};
    // Market ids are accepted as quoted text, as a comma list with or without single quotes, or as
    // a JSON array, and come out in one quoted form. When no id is left, as with an empty text or
    // two commas, the line asks for \"1.0\" instead. In the array case the escaped quote and the
    // bracket after it belong to the id and do not end it.
    const struct {
        const char* name;
        std::string line;
        std::string expected;
    } cases[] = {
        {"authentication", stream::authentication_line("key", "token"),
         "{\"op\": \"authentication\",\"id\":1, \"appKey\": \"key\", \"session\": \"token\"}"},
        {"authentication, escaped", stream::authentication_line("k\"\\", "t\n"),
         "{\"op\": \"authentication\",\"id\":1, \"appKey\": \"k\\\"\\\\\", \"session\": \"t\\n\"}"},
        {"markets", stream::market_subscription_line("\"1.2\",\"1.3\"", none), market_line("\"1.2\",\"1.3\"")},
        {"markets from a comma list", stream::market_subscription_line("1.2, '1.3'", none),
         market_line("\"1.2\",\"1.3\"")},
        {"no market: the placeholder", stream::market_subscription_line("", none), market_line("\"1.0\"")},
        {"two commas: the placeholder", stream::market_subscription_line(",,", none), market_line("\"1.0\"")},
        {"markets, clocks after the filter", stream::market_subscription_line("1.2", both),
         market_line("\"1.2\"", ",\"initialClk\":\"ic\",\"clk\":\"c\"")},
        {"markets, clock only", stream::market_subscription_line("1.2", {std::nullopt, "c"}),
         market_line("\"1.2\"", ",\"clk\":\"c\"")},
        {"a quote in an id is escaped", stream::market_subscription_line("[\"1.2\\\"]\"]", none),
         market_line("\"1.2\\\"]\"")},
        {"orders", stream::order_subscription_line(none),
         "{\"op\": \"orderSubscription\", \"conflateMs\": 0, \"heartbeatMs\": 5000, \"id\":3}"},
        {"orders, clocks", stream::order_subscription_line(both),
         "{\"op\": \"orderSubscription\", \"conflateMs\": 0, \"heartbeatMs\": 5000, \"id\":3, \"initialClk\":\"ic\", "
         "\"clk\":\"c\"}"},
        {"heartbeat", stream::heartbeat_line(), "{\"op\":\"heartbeat\",\"id\":4}"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.line, c.expected) << c.name;
}

TEST(RequestLines, OrdersAreWantedForAnyTextButWhiteSpace) {
    EXPECT_FALSE(stream::wants_order_subscription(""));
    EXPECT_FALSE(stream::wants_order_subscription(" \t\r\n"));
    // Two commas name no market, and the market line falls back to its placeholder for them, yet
    // they are not white space and so orders are wanted.
    EXPECT_TRUE(stream::wants_order_subscription(",,"));
    EXPECT_TRUE(stream::wants_order_subscription("\"1.2\""));
}

}  // namespace
