#include "stream/line_scan.h"

#include <gtest/gtest.h>

#include <random>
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
    const std::string deep = "{\"a\":" + std::string(150, '[') + std::string(150, ']') + ",\"b\":[" + std::string(150, '{') +
                             std::string(150, '}') + "]}";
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
        {"deeper than a byte counts", deep, true, {304, deep.size() - 2}},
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

// The scan's answer found byte by byte. A backslash escapes the byte after it wherever it
// stands, as the scan reads it: outside a string the line is not JSON, and only a quote's
// meaning turns on it.
LineScan walked(const std::string& line) {
    LineScan scan;
    int depth = 0;
    bool in_string = false;
    bool escaping = false;
    for (std::size_t at = 0; at < line.size(); ++at) {
        const char c = line[at];
        const bool escaped = escaping;
        escaping = c == '\\' && !escaped;
        const bool quote = c == '"' && !escaped;
        if (in_string) {
            if (static_cast<unsigned char>(c) < 0x20) return {};
            in_string = !quote;
        } else if (quote) {
            in_string = true;
        } else if (c == '[' || c == '{') {
            ++depth;
        } else if (c == ']' || c == '}') {
            if (--depth < 0) return {};
            if (depth == 1) scan.nested_ends.push_back(at);
        }
    }
    if (depth != 0 || in_string) return {};
    scan.sound = true;
    return scan;
}

// Objects of nested arrays and objects with strings that hold brackets, quotes and escapes,
// some with one byte changed; most end in a nested value, as the stream's lines do.
std::string random_line(std::mt19937& random) {
    const auto below = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    std::string line = "{";
    const auto value = [&](const auto& self, int depth) -> void {
        switch (depth > 9 ? 0 : below(4)) {
        case 0: {
            line += '"';
            for (int n = below(6); n > 0; --n) line += "ab[]{}\\\"\\\\ "[below(10)];
            if (line.back() == '\\' && line[line.size() - 2] != '\\') line += '\\';
            line += '"';
            return;
        }
        case 1: line += std::to_string(below(1000)); return;
        default: {
            const bool array = below(2) == 0;
            line += array ? '[' : '{';
            for (int n = below(4); n > 0; --n) {
                if (!array) line += "\"k\":";
                self(self, depth + 1);
                if (n > 1) line += ',';
            }
            line += array ? ']' : '}';
        }
        }
    };
    for (int members = 1 + below(3); members > 0; --members) {
        line += "\"m\":";
        value(value, 1);
        line += members > 1 ? "," : "";
    }
    if (below(3) != 0) {
        line += ",\"mc\":[";
        value(value, 2);
        line += ']';
    }
    line += "}\r\n";
    if (below(4) == 0) line[static_cast<std::size_t>(below(static_cast<int>(line.size())))] = "[]{}\"\\\x01"[below(7)];
    return line;
}

// Lines of every shape and length the blocks may cut, each scanned by every build.
TEST(LineScan, AgreesWithAByteByByteWalkOnRandomLines) {
    std::mt19937 random(20261218);
    int sound = 0;
    for (int n = 0; n < 20000; ++n) {
        const std::string line = random_line(random);
        const LineScan expected = walked(line);
        const LineScan scan = scan_everywhere(line);
        ASSERT_EQ(scan.sound, expected.sound) << line;
        if (!expected.sound) continue;
        ++sound;
        ASSERT_EQ(scan.nested_ends, expected.nested_ends) << line;
    }
    EXPECT_GT(sound, 10000);
}

}  // namespace
