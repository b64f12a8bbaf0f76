/*
 * Feeds stream texts to a LineSplitter in reads of chosen sizes and checks which lines come out,
 * what stays behind and when a line is refused. The split helper plays the socket: it drains the
 * whole lines, asks for room, copies in the next bytes and reports how many it wrote. The tests
 * then compare its record with the expected lines for reads from one byte up to kReadBytes. One
 * test drives the splitter by hand to look at where the lines lie in memory.
 */
#include "stream/line_splitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using stream::LineSplitter;

struct Split {
    std::vector<std::string> lines;
    // Bytes still held when the run ended: an unfinished tail, or the refused line as far as it
    // was read.
    std::size_t partial = 0;
    // Starts true and is only ever and-ed, so one line with too little padding leaves it false for
    // the rest of the run.
    bool every_line_padded = true;
    bool too_long = false;
};

// Feeds `text` to the splitter in reads of at most `read_size` bytes, as the socket hands
// them over, and takes every line as soon as it is whole, until the splitter refuses a line.
Split split(const std::string& text, std::size_t read_size,
            std::size_t max_line_bytes = LineSplitter::kMaxLineBytes) {
    // A fresh splitter per run, so no bytes carry over from one read size to the next.
    LineSplitter splitter(max_line_bytes);
    Split seen;
    std::size_t fed = 0;
    for (;;) {
        // Drained before the end is tested below, so that lines completed by the last read are
        // still collected.
        while (const auto line = splitter.next_line()) {
            seen.lines.emplace_back(*line);
            seen.every_line_padded = seen.every_line_padded && line->padding() >= simdjson::SIMDJSON_PADDING;
        }
        // Asked only after next_line has nothing more to give: the lines before an overlong one
        // come out first, and only then does the refusal end the run.
        seen.too_long = splitter.line_too_long();
        if (fed == text.size() || seen.too_long) break;
        const auto room = splitter.read_room();
        // Bounded three ways: by the read size under test, by the room the splitter offers, and by
        // what is left of the text. Without the second bound the memcpy could write past the room.
        const std::size_t bytes = std::min({read_size, room.size(), text.size() - fed});
        std::memcpy(room.data(), text.data() + fed, bytes);
        fed += bytes;
        splitter.received(bytes);
    }
    seen.partial = splitter.partial_bytes();
    return seen;
}

TEST(LineSplitter, EveryLineComesWholeWithItsPaddingHoweverTheReadsCutIt) {
    // At over 20,000 bytes this line spans many reads of the smaller sizes, so it has to be put
    // together from pieces. It comes twice, with short lines around it.
    const std::string long_line = R"({"op":"mcm","pad":")" + std::string(20'000, 'x') + "\"}\r\n";
    const std::vector<std::string> lines = {"{\"op\":\"status\",\"id\":1}\r\n", long_line, "\n", "{\"op\":\"mcm\"}\n",
                                            long_line, "{}\r\n"};
    std::string text;
    for (const auto& line : lines) text += line;
    const std::string tail = "{\"op\":\"mc";
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> lines;
        std::size_t partial;
    } texts[] = {
        {"lines only", text, lines, 0},
        {"an unfinished line at the end", text + tail, lines, tail.size()},
        {"no line feed at all", tail, {}, tail.size()},
    };
    for (const auto& t : texts) {
        // One-byte reads cut the text at every possible place, also between a carriage return and
        // its line feed.
        for (const std::size_t read_size : {std::size_t{1}, std::size_t{7}, std::size_t{100}, LineSplitter::kReadBytes}) {
            SCOPED_TRACE(std::string(t.name) + ", reads of " + std::to_string(read_size));
            const Split seen = split(t.text, read_size);
            EXPECT_EQ(seen.lines, t.lines);
            EXPECT_EQ(seen.partial, t.partial);
            EXPECT_TRUE(seen.every_line_padded);
        }
    }
}

TEST(LineSplitter, ALineLongerThanTheLimitIsRefusedWholeAndEndsTheLines) {
    constexpr std::size_t kLimit = 20'000;
    // The opening is 8 bytes and the closing 3, line feed included, so 11 fewer fillers give a
    // line of exactly kLimit bytes.
    const std::string at_limit = "{\"pad\":\"" + std::string(kLimit - 11, 'x') + "\"}\n";
    ASSERT_EQ(at_limit.size(), kLimit);
    const std::string first = "{\"op\":\"mcm\"}\r\n";
    // 8 + 20,000 bytes without a line feed: over the limit before any end of line is seen.
    const std::string over = "{\"pad\":\"" + std::string(kLimit, 'x');
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> lines;
        bool too_long;
    } texts[] = {
        {"a line of the limit, line feed included", first + at_limit + first, {first, at_limit, first}, false},
        {"one byte more, its line feed past the limit", first + "{" + at_limit + first, {first}, true},
        {"no line feed at all", first + over, {first}, true},
        {"lines after a refused one", first + over + "\n" + first, {first}, true},
    };
    for (const auto& t : texts) {
        for (const std::size_t read_size : {std::size_t{7}, std::size_t{4096}, LineSplitter::kReadBytes}) {
            SCOPED_TRACE(std::string(t.name) + ", reads of " + std::to_string(read_size));
            const Split seen = split(t.text, read_size, kLimit);
            EXPECT_EQ(seen.lines, t.lines);
            EXPECT_EQ(seen.too_long, t.too_long);
            // A refused line is not dropped: its bytes still count as partial, and more than the
            // limit has been read by the time it is refused.
            if (t.too_long) {
                EXPECT_GT(seen.partial, kLimit);
            }
        }
    }
}

TEST(LineSplitter, ALineWholeInOneReadIsHandedOutWhereItWasRead) {
    LineSplitter splitter;
    // Two lines of 8 bytes, line feeds included, which is why the second is expected 8 bytes into
    // the room.
    const std::string text = "{\"a\":1}\n{\"b\":2}\n";
    const auto room = splitter.read_room();
    std::memcpy(room.data(), text.data(), text.size());
    splitter.received(text.size());
    const auto first = splitter.next_line();
    ASSERT_TRUE(first);
    // Equal addresses show that the line is a view into the bytes as they were read and not a
    // copy.
    EXPECT_EQ(first->data(), room.data());
    const auto second = splitter.next_line();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->data(), room.data() + 8);
    EXPECT_FALSE(splitter.next_line());
}

}  // namespace
