/*
 * Checks the stage that gathers short lines and passes them on in one call. Lines enter through
 * add and wait until hand_over, or until a line comes that cannot wait with them. The recorder
 * keeps each call's bytes, urgency and time, so the tests can compare both the grouping and the
 * order.
 */
#include "stream/stream_line_stage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using stream::MonoInstant;
using stream::StreamLineStage;

// Owns its bytes, because the callback is given only a view of them.
struct HandedOver {
    std::string bytes;
    bool urgent;
    MonoInstant at;

    bool operator==(const HandedOver&) const = default;
};

// The callback holds this object's address, so a Recorded must stay where it was built. The list
// comes before the stage and therefore outlives it.
struct Recorded {
    std::vector<HandedOver> calls;
    StreamLineStage stage{[this](std::string_view bytes, bool urgent, MonoInstant at) {
        calls.push_back({std::string(bytes), urgent, at});
    }};
};

const MonoInstant kRead{5h};
const std::string kMarket = "{\"op\":\"mcm\",\"mc\":[]}\r\n";
const std::string kStatus = "{\"op\":\"status\",\"statusCode\":\"SUCCESS\"}\r\n";

TEST(StreamLineStage, AReadsLinesGoOnTogetherWhenTheReadIsDone) {
    Recorded recorded;
    recorded.stage.add(kMarket, false, kRead);
    recorded.stage.add(kMarket, false, kRead + 1ms);
    EXPECT_TRUE(recorded.calls.empty());
    recorded.stage.hand_over();
    // The second call finds the stage empty and must pass nothing on. The joined lines carry the
    // time of the last one added.
    recorded.stage.hand_over();
    EXPECT_EQ(recorded.calls, (std::vector<HandedOver>{{kMarket + kMarket, false, kRead + 1ms}}));
}

TEST(StreamLineStage, ALineThatFillsTheStageToItsLastByteIsGathered) {
    // The text around the padding takes 23 bytes: 19 before it and 4 after, line ending included.
    const std::string fills = "{\"op\":\"mcm\",\"pad\":\"" +
                              std::string(StreamLineStage::kStageBytes - kMarket.size() - 23, 'z') + "\"}\r\n";
    ASSERT_EQ(kMarket.size() + fills.size(), StreamLineStage::kStageBytes);
    Recorded recorded;
    recorded.stage.add(kMarket, false, kRead);
    recorded.stage.add(fills, false, kRead + 1ms);
    EXPECT_TRUE(recorded.calls.empty());
    recorded.stage.hand_over();
    EXPECT_EQ(recorded.calls, (std::vector<HandedOver>{{kMarket + fills, false, kRead + 1ms}}));
}

TEST(StreamLineStage, WhatIsGatheredGoesFirstWhenALineCannotWait) {
    const std::string long_line = "{\"op\":\"mcm\",\"pad\":\"" + std::string(StreamLineStage::kStageBytes, 'x') + "\"}\r\n";
    // This line is 7 bytes shorter than the stage and would fit alone, but the 22 bytes already
    // waiting push the sum 15 over.
    const std::string filler = "{\"op\":\"mcm\",\"pad\":\"" + std::string(StreamLineStage::kStageBytes - 30, 'y') + "\"}\r\n";
    const struct {
        const char* name;
        std::string line;
        bool urgent;
        // The calls made by the time the second add returns.
        std::vector<HandedOver> expected;
    } cases[] = {
        {"urgent", kStatus, true, {{kMarket, false, kRead}, {kStatus, true, kRead + 1ms}}},
        {"longer than the stage", long_line, false, {{kMarket, false, kRead}, {long_line, false, kRead + 1ms}}},
        {"overflows the stage", filler, false, {{kMarket, false, kRead}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Recorded recorded;
        recorded.stage.add(kMarket, false, kRead);
        recorded.stage.add(c.line, c.urgent, kRead + 1ms);
        EXPECT_EQ(recorded.calls, c.expected);
        recorded.calls.clear();
        recorded.stage.hand_over();
        // A single expected call means that the new line is still waiting in the stage; otherwise
        // both have gone and nothing may be left.
        const std::vector<HandedOver> rest =
            c.expected.size() == 1 ? std::vector<HandedOver>{{c.line, false, kRead + 1ms}} : std::vector<HandedOver>{};
        EXPECT_EQ(recorded.calls, rest);
    }
}

}  // namespace
