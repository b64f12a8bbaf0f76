/*
 * Checks how the market ids of the windows become one subscription list, and how such lists are
 * read from text. The merge takes a set of ids per window and returns the kept ids, the ones
 * beyond the cap and a quoted, comma-separated text. One test goes through the process-wide
 * registrations instead of passing a map.
 */
#include "stream/market_ids.h"
#include "stream/market_subscriptions.h"

#include <gtest/gtest.h>

namespace {

using Ids = std::vector<std::string>;

// "1.<n>" for n in [from, to).
Ids ids(int from, int to) {
    // The tests ask for three-digit numbers only, so counting order is also byte order and the
    // results can serve as expected lists without sorting.
    Ids out;
    for (int n = from; n < to; ++n) out.push_back("1." + std::to_string(n));
    return out;
}

std::set<std::string> set_of(const Ids& list) { return {list.begin(), list.end()}; }

Ids sorted(Ids list) {
    std::sort(list.begin(), list.end());
    return list;
}

Ids concat(Ids a, const Ids& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(SubscriptionUnion, MainFirstEachIdOnceByteOrderCappedAtFifty) {
    const struct {
        const char* name;
        stream::MarketSubscriptionMap windows;
        Ids kept;
        // Main's ids take their places first. In the case of fifty-one, its ten leave 40 places
        // for the 41 ids 1.100 to 1.140, so 1.140 goes although main's own ids are greater. An id
        // that main holds too is not counted against the other window: of 1.100 and 1.150 only
        // 1.100 is capped.
        Ids capped;
    } cases[] = {
        {"nothing registered", {}, {}, {}},
        {"shared ids count once",
         {{"main", {"1.3", "1.1"}}, {"1_2:::marketView", {"1.2", "1.1"}}},
         {"1.1", "1.2", "1.3"},
         {}},
        {"byte order", {{"main", {"1.9", "1.10"}}}, {"1.10", "1.9"}, {}},
        {"exactly fifty fit", {{"main", set_of(ids(100, 140))}, {"w", set_of(ids(140, 150))}}, ids(100, 150), {}},
        // 51 in all: the greatest of the other windows' ids goes.
        {"fifty-one",
         {{"main", set_of(ids(200, 210))}, {"a", set_of(ids(100, 121))}, {"b", set_of(ids(121, 141))}},
         sorted(concat(ids(200, 210), ids(100, 140))),
         {"1.140"}},
        // The main window's 50 lowest stay; its 10 highest, then the others', are capped.
        {"main alone over the cap",
         {{"main", set_of(ids(100, 160))}, {"z", set_of(ids(500, 505))}},
         ids(100, 150),
         concat(ids(150, 160), ids(500, 505))},
        {"others' ids held by main are main's",
         {{"main", set_of(ids(150, 200))}, {"w", set_of(concat(ids(100, 101), ids(150, 151)))}},
         ids(150, 200),
         {"1.100"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto merged = stream::merge_market_subscriptions(c.windows);
        EXPECT_EQ(merged.kept, c.kept);
        EXPECT_EQ(merged.capped, c.capped);
        std::string joined;
        // The joined text has no brackets around it, and no ids give an empty text.
        for (const auto& id : c.kept) joined += (joined.empty() ? "\"" : ",\"") + id + "\"";
        EXPECT_EQ(merged.joined, joined);
    }
}

TEST(SubscriptionUnion, ReadsTheProcessWideRegistrations) {
    // The guard is a temporary that ends with this statement, so the lock is free again when the
    // union is computed.
    stream::lock_market_subscriptions()->emplace("main", std::set<std::string>{"1.5"});
    EXPECT_EQ(stream::compute_market_subscription_union().joined, "\"1.5\"");
    stream::lock_market_subscriptions()->clear();
    EXPECT_EQ(stream::compute_market_subscription_union().joined, "");
}

// From a JSON array only the strings are taken, unchanged, so the space in " 1.2" stays. An array
// without strings, such as [1, 2], is split at its comma like plain text, brackets included. Plain
// pieces lose outer spaces and quotes, and empty ones are dropped. The form of an id is not
// checked here.
TEST(MarketIds, TextsOfEitherFormGiveTheSameQuotedList) {
    const struct {
        const char* text;
        const char* formatted;
    } cases[] = {
        {"", ""},
        {"  \t", ""},
        {",,", ""},
        {"1.2,1.3", "\"1.2\",\"1.3\""},
        {"[\"1.2\",\"1.3\"]", "\"1.2\",\"1.3\""},
        {"\"1.2\",\"1.3\"", "\"1.2\",\"1.3\""},
        {"[1, \"1.2\"]", "\"1.2\""},
        {"[\" 1.2\"]", "\" 1.2\""},
        {"1.2 , '1.3' ,,", "\"1.2\",\"1.3\""},
        {"[1, 2]", "\"[1\",\"2]\""},
        {"[not json", "\"[not json\""},
    };
    for (const auto& c : cases) EXPECT_EQ(stream::format_market_ids(c.text), c.formatted) << c.text;
}

TEST(MarketIds, OnlyDigitsDotDigitsIsAMarketId) {
    for (const char* id : {"1.2", "1.234567890", "10.0"}) EXPECT_TRUE(stream::is_market_id(id)) << id;
    // Refuses spaces, quotes and brackets as well, which could otherwise end the quoted text an id
    // is put into.
    for (const char* id : {"", "1", "1.", ".1", "1.2.3", "1.2 ", " 1.2", "1.2\"", "a.1", "1,2", "1.2]"}) {
        EXPECT_FALSE(stream::is_market_id(id)) << id;
    }
}

}  // namespace
