/*
 * Checks how a batch of stream lines is shared out among windows. The first tests call the pure
 * functions that read a market id out of a window label and pick the lines of a batch for that id.
 * The StreamDelivery tests follow a batch to a recording set of windows: deliver_stream_batch
 * emits directly, while emit_stream_data_to_windows posts the work and run_posted carries it out.
 * Closing marks are kept outside the recorder, so a test that sets one takes it away again.
 */
#include "stream/market_view_filter.h"
#include "stream/stream_fanout.h"
#include "support/command_call.h"
#include "windows/lifecycle.h"

#include "fanout_recorder.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace {

using stream::MarketViewShare;
using Kind = MarketViewShare::Kind;

const std::string kStatus = R"({"op":"status","id":3,"statusCode":"SUCCESS"})" "\r\n";
const std::string kMarket1234 = R"({"op":"mcm","mc":[{"id":"1.234","rc":[]}]})" "\r\n";
const std::string kMarket1999 = R"({"op":"mcm","mc":[{"id":"1.999","rc":[]}]})" "\r\n";
// The id 1.2345 contains 1.234, so this line shows that the filter searches the text instead of
// comparing whole ids.
const std::string kMarket12345 = R"({"op":"mcm","mc":[{"id":"1.2345","rc":[]}]})" "\r\n";
const std::string kOrders = R"({"op":"ocm","oc":[{"id":"1.999","orc":[]}]})" "\r\n";

// Each underscore turns into a dot, and nothing of the suffix stays in the id even when it stands
// there twice.
TEST(MarketViewFilter, TheLabelCarriesTheMarketIdWithAnUnderscore) {
    EXPECT_EQ(stream::market_id_of_view_label("1_234:::marketView"), "1.234");
    EXPECT_EQ(stream::market_id_of_view_label(":::marketView"), "");
    EXPECT_EQ(stream::market_id_of_view_label("1_2_3:::marketView:::marketView"), "1.2.3");
}

TEST(MarketViewFilter, MarketViewsAndSingleRunnerLaddersTakeTheirLabelsMarket) {
    const struct {
        const char* label;
        // No value means that the label claims no market's lines. After four colons 56 is
        // accepted, but marketView or nothing at all is not, and x in front of them is no market
        // id.
        std::optional<std::string> market;
    } cases[] = {
        {"1_234:::marketView", "1.234"}, {"1_234::::56", "1.234"},   {"1_234::::marketView", std::nullopt},
        {"1_234::::", std::nullopt},     {"x::::56", std::nullopt},  {"1_234:::marketCharts", std::nullopt},
        {"main", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(stream::stream_market_of_label(c.label), c.market) << c.label;
}

TEST(MarketViewFilter, AViewGetsItsMarketsLinesAndLinesNamingNoMarket) {
    const struct {
        const char* name;
        std::string batch;
        Kind kind;
        // Filled for Kind::Filtered alone. It stays empty for WholeBatch, so a caller has to use
        // the batch itself then.
        std::string filtered;
    } cases[] = {
        {"no line names the market", kStatus + kMarket1999, Kind::Nothing, ""},
        {"only a status reply", kStatus, Kind::Nothing, ""},
        {"every line kept", kStatus + kMarket1234, Kind::WholeBatch, ""},
        {"other markets dropped", kMarket1999 + kStatus + kMarket1234 + kOrders, Kind::Filtered, kStatus + kMarket1234},
        {"a longer id that contains it is kept", kMarket12345 + kMarket1999, Kind::Filtered, kMarket12345},
        {"a last piece without a line feed is a line", kMarket1234 + R"({"id":"1.5"})", Kind::Filtered, kMarket1234},
    };
    for (const auto& c : cases) {
        const MarketViewShare share = stream::market_view_share(c.batch, "1.234");
        EXPECT_EQ(share.kind, c.kind) << c.name;
        EXPECT_EQ(share.filtered, c.filtered) << c.name;
    }
    EXPECT_EQ(stream::market_view_share(kMarket1999, "").kind, Kind::WholeBatch) << "an empty id is in every text";
}

class StreamDelivery : public stream_test::FanoutTest {
protected:
    // Joins the texts of each window in the order they were emitted. A window that got nothing has
    // no key, so comparing the whole map also proves that no other window was served.
    std::map<std::string, std::string> received() const {
        std::map<std::string, std::string> by_window;
        for (const auto& emission : recording->windows.emissions) by_window[emission.label] += emission.text;
        return by_window;
    }
};

TEST_F(StreamDelivery, EachWindowGetsWhatItsLabelAsksFor) {
    recording->windows.set_labels({"main", "1_234:::marketView", "1_999:::marketView", "1_5:::marketView",
                                   "1_234:::marketCharts", "1_234:::matrix", "1_234::::56", "1_999::::x", "radar-7",
                                   "betfair-login"});
    const std::string batch = kMarket1999 + kStatus + kMarket1234;
    stream::deliver_stream_batch(recording->windows, batch);

    // The view of 1.5 gets nothing, not even the status line, because no line of the batch names
    // its market. The main window takes the batch unfiltered.
    const std::map<std::string, std::string> expected = {
        {"main", batch},
        {"1_234:::marketView", kStatus + kMarket1234},
        {"1_999:::marketView", kMarket1999 + kStatus},
        {"1_234::::56", kStatus + kMarket1234},
    };
    EXPECT_EQ(received(), expected);
}

TEST_F(StreamDelivery, TheBatchIsSerialisedOnceForEveryWindowThatTakesItWhole) {
    // Market 1.23's view keeps the lines of 1.234 too: the test is on the raw text.
    recording->windows.set_labels({"main", "1_234:::marketView", "1_23:::marketView"});
    const std::string batch = kStatus + kMarket1234;
    stream::deliver_stream_batch(recording->windows, batch);
    const auto& emissions = recording->windows.emissions;
    // Has to stop the test: with no emissions the loop below would check nothing and pass.
    ASSERT_EQ(emissions.size(), 3u);
    for (const auto& emission : emissions) {
        EXPECT_EQ(emission.text, batch) << emission.label;
        // Equal text does not show that the windows share one payload, so the payload is compared
        // with the first window's as well.
        EXPECT_EQ(emission.payload, emissions[0].payload) << emission.label << " got a payload of its own";
    }
}

TEST_F(StreamDelivery, ClosingWindowsAndAMainWindowThatDoesNotTakeTheStreamGetNothing) {
    recording->windows.set_labels({"main", "1_234:::marketView", "1_999:::marketView"});
    windows::mark_window_closing("1_999:::marketView");
    stream::MAIN_STREAM_WANTED.store(false);
    // The counter adds up over the whole process, so only its growth during this delivery can be
    // checked.
    const std::uint64_t dispatch_before = stream::STREAM_DISPATCH_NANOS.load();
    stream::deliver_stream_batch(recording->windows, kMarket1234 + kMarket1999);
    // Taken back before the checks, so that the mark cannot reach a later test in this process.
    windows::unmark_window_closing("1_999:::marketView");

    EXPECT_EQ(received(), (std::map<std::string, std::string>{{"1_234:::marketView", kMarket1234}}));
    EXPECT_GT(stream::STREAM_DISPATCH_NANOS.load(), dispatch_before);
}

TEST_F(StreamDelivery, ShutdownStopsABatchAlreadyOnItsWay) {
    stream::emit_stream_data_to_windows(kStatus);
    ASSERT_EQ(recording->posted_count(), 1u);
    // The flag goes up between the post and its run, so the posted work itself has to look at it
    // again. The second emit below covers the earlier check, where nothing is posted at all.
    core::APP_IS_SHUTTING_DOWN.store(true);
    recording->run_posted();
    EXPECT_TRUE(recording->windows.emissions.empty());

    stream::emit_stream_data_to_windows(kStatus);
    EXPECT_EQ(recording->posted_count(), 0u);
}

TEST_F(StreamDelivery, ABatchNoWindowWouldTakeIsNotPosted) {
    stream::MAIN_STREAM_WANTED.store(false);
    // With the main window not wanting the stream, a marketCharts label is the only other one
    // here, and it takes no stream lines. The second half leaves a view that would take the line
    // but is closing.
    recording->windows.set_labels({"main", "1_234:::marketCharts"});
    stream::emit_stream_data_to_windows(kMarket1234);
    EXPECT_EQ(recording->posted_count(), 0u);

    recording->windows.set_labels({"main", "1_234:::marketView"});
    windows::mark_window_closing("1_234:::marketView");
    stream::emit_stream_data_to_windows(kMarket1234);
    windows::unmark_window_closing("1_234:::marketView");
    EXPECT_EQ(recording->posted_count(), 0u);
}

TEST_F(StreamDelivery, ARefusedPostIsLoggedWithTheBatchSize) {
    recording->refuse_posts = true;
    stream::emit_stream_data_to_windows(kMarket1234 + kStatus);
    ASSERT_EQ(recording->log_lines.size(), 1u);
    // The size counts the line endings: 44 bytes for the market line and 47 for the status make
    // bytes=91.
    EXPECT_EQ(recording->log_lines[0], "stream-batch-dropped reason=main-thread-dispatch-failed bytes=" +
                                           std::to_string(kMarket1234.size() + kStatus.size()) + " err=main loop gone");

    // A refusal must leave nothing behind that holds back the next batch.
    recording->refuse_posts = false;
    stream::emit_stream_data_to_windows(kStatus);
    EXPECT_EQ(recording->posted_count(), 1u) << "later batches are tried normally";
}

TEST_F(StreamDelivery, BroadcastStreamFromATrustedWindowGoesThroughTheFanOut) {
    recording->windows.set_labels({"main", "1_234:::marketView"});
    const std::string payload = kMarket1999 + kMarket1234;
    EXPECT_EQ(test_support::call_command(recording->windows, "main", "broadcast_stream", {{"payload", payload}}),
              (test_support::CommandAnswer{true, "null"}));
    // This call is answered just like the one from main. Yet main's text below holds the payload
    // once, and texts are joined per window, so only one of the two calls reached the windows.
    EXPECT_EQ(test_support::call_command(recording->windows, "radar-1", "broadcast_stream", {{"payload", payload}}),
              (test_support::CommandAnswer{true, "null"}));
    recording->run_posted();
    EXPECT_EQ(received(), (std::map<std::string, std::string>{{"main", payload}, {"1_234:::marketView", kMarket1234}}));
}

}  // namespace
