#include "stream/line_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using stream::LineScan;
using stream::LineScanBuild;

// Every build that runs here, on the line in a buffer with the parser's padding after it;
// they must agree, and the answer is theirs.
LineScan scan_everywhere(std::string line) {
    line.reserve(line.size() + simdjson::SIMDJSON_PADDING);
    // What lies past the line must not count: fill the padding with what would.
    std::fill(line.data() + line.size(), line.data() + line.capacity(), '"');
    std::optional<LineScan> first;
    for (const LineScanBuild build : {LineScanBuild::Sse2, LineScanBuild::Avx2, LineScanBuild::Avx512}) {
        if (!stream::line_scan_build_runs_here(build)) continue;
        LineScan scan;
        stream::scan_line_with(build, simdjson::padded_string_view(line.data(), line.size(), line.capacity()), scan);
        if (!first) {
            first = scan;
            continue;
        }
        EXPECT_EQ(scan.sound, first->sound) << "build " << static_cast<int>(build);
        EXPECT_EQ(scan.nested_ends, first->nested_ends) << "build " << static_cast<int>(build);
    }
    return *first;
}

TEST(LineScan, FindsTheEndsOfTopLevelNestedValuesAndChecksWhatItSkips) {
    const std::string long_text(70, 'x');
    const struct {
        const char* name;
        std::string line;
        bool sound;
        std::vector<std::size_t> nested_ends;
    } cases[] = {
        {"no nesting", "{\"op\":\"status\",\"id\":4}\r\n", true, {}},
        {"a market change", "{\"op\":\"mcm\",\"mc\":[{\"id\":\"1.2\",\"rc\":[[1.5,2]]}]}\r\n", true, {45}},
        {"two nested values", "{\"a\":[1],\"b\":{\"c\":{}}}", true, {7, 20}},
        {"brackets in strings", "{\"a\":\"[{\",\"b\":[\"]}\"]}", true, {19}},
        {"escaped quotes", "{\"a\":\"x\\\"[\",\"b\":[1]}", true, {18}},
        {"a run of backslashes ends the string", "{\"a\":\"\\\\\\\\\",\"b\":[1]}", true, {18}},
        {"brackets of either kind balance", "{\"a\":[1}]", true, {7}},
        {"a tab outside strings", "{\t\"a\":[1]}", true, {8}},
        // More brackets in a block than are walked one by one, in both of its halves.
        {"many brackets in a block", "{\"a\":[[[[1]]],[[2]]],\"b\":{\"c\":[[],[]]},\"d\":[[[[[[[[]]]]]]]],\"e\":[[{}],[{}]]}", true,
         {19, 37, 58, 74}},
        {"many brackets and a close too many", "{\"a\":[[[[1]]],[[2]]],\"b\":{\"c\":[[],[]]}}]],\"d\":[[[[[[[[]]]]]]]]}", false, {}},
        {"nested past one block", "{\"a\":[\"" + long_text + "\"],\"b\":2}", true, {78}},
        {"unclosed string", "{\"a\":\"x}\r\n", false, {}},
        {"control character in a string", "{\"a\":[\"x\ty\"]}", false, {}},
        {"an array left open", "{\"a\":[1}", false, {}},
        {"a close too many", "{\"a\":[1]]}", false, {}},
        {"invalid UTF-8 deep inside", "{\"a\":[\"\xff\"]}", false, {}},
        {"valid UTF-8 deep inside", "{\"a\":[\"\xc3\xa9\"]}", true, {10}},
        {"blank", "\r\n", true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LineScan scan = scan_everywhere(c.line);
        EXPECT_EQ(scan.sound, c.sound);
        if (c.sound) {
            EXPECT_EQ(scan.nested_ends, c.nested_ends);
        }
    }
}

// Escapes, quotes and brackets at every offset across the boundary of two 64-byte blocks.
TEST(LineScan, StringsAndEscapesAcrossBlockBoundaries) {
    for (std::size_t pad = 50; pad < 80; ++pad) {
        SCOPED_TRACE("pad " + std::to_string(pad));
        const std::string prefix = "{\"p\":\"" + std::string(pad, ' ') + "\"";
        for (const char* tail : {",\"a\":\"\\\"]\",\"b\":[1]}", ",\"a\":\"\\\\\",\"b\":[1]}", ",\"a\":\"\\\\\\\"}\",\"b\":[1]}"}) {
            const std::string line = prefix + tail;
            const LineScan scan = scan_everywhere(line);
            EXPECT_TRUE(scan.sound) << line;
            EXPECT_EQ(scan.nested_ends, std::vector<std::size_t>{line.size() - 2}) << line;
        }
    }
}

}  // namespace
