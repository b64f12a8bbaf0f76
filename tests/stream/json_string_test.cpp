/*
 * Holds stream::json_string_of and stream::json_string_into to nlohmann's own output, byte for
 * byte, for the same text. Each case goes through expect_as_nlohmann, which tries a fresh result
 * and then a buffer left over from earlier cases, so stale contents or a wrong length would show.
 */
#include "stream/json_string.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

std::string nlohmann_json_string(const std::string& text) {
    // No indent, no escaping of non-ASCII characters, and U+FFFD for invalid UTF-8, where
    // nlohmann's default handler would throw.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Fresh, and into one buffer reused across every case, whatever its last contents.
void expect_as_nlohmann(const std::string& text) {
    static std::string reused;
    EXPECT_EQ(stream::json_string_of(text), nlohmann_json_string(text)) << "input: " << text;
    stream::json_string_into(text, reused);
    EXPECT_EQ(reused, nlohmann_json_string(text)) << "reused, input: " << text;
}

TEST(JsonString, EmptyText) { expect_as_nlohmann(""); }

TEST(JsonString, StreamLinesWithTheirLineEnds) {
    expect_as_nlohmann("{\"op\":\"mcm\",\"clk\":\"AAAAAAAA\",\"pt\":1650392673420,\"mc\":[{\"id\":\"1.197931750\"}]}\r\n"
                       "{\"op\":\"status\",\"id\":4,\"statusCode\":\"SUCCESS\"}\r\n");
}

TEST(JsonString, QuotesAndBackslashesInEveryPosition) {
    for (std::size_t at = 0; at < 20; ++at) {
        std::string text(20, 'a');
        text[at] = '"';
        expect_as_nlohmann(text);
        text[at] = '\\';
        expect_as_nlohmann(text);
        // Four more bytes that need escapes go in before the backslash at this place, making five
        // in a row.
        text.insert(at, "\\\"\\\\");
        expect_as_nlohmann(text);
    }
}

// Texts long enough to be taken sixteen bytes at a time: each kind of byte that stops a block at
// every place in it and next to its neighbours, blocks of nothing else, and escapes that outgrow
// the room first made.
TEST(JsonString, StopsAtEveryPlaceOfBlockedTexts) {
    for (const char stop : {'"', '\\', '\n', '\x01', '\x1f'}) {
        for (std::size_t at = 0; at < 70; ++at) {
            std::string text(70, 'a');
            text[at] = stop;
            expect_as_nlohmann(text);
            // Two stops side by side; at 69, the last place, there is no neighbour to change.
            if (at + 1 < text.size()) text[at + 1] = '"';
            expect_as_nlohmann(text);
        }
        expect_as_nlohmann(std::string(100, stop));
    }
    std::string mixed;
    for (int i = 0; i < 400; ++i) mixed += std::string("\"\x02\\x") + static_cast<char>('a' + i % 26);
    expect_as_nlohmann(mixed);
    expect_as_nlohmann(std::string(5000, '\x03'));
}

TEST(JsonString, EveryControlCharacterAndDelete) {
    std::string text;
    // Appending byte by byte keeps the leading NUL, which would end a text built from a C string.
    for (int byte = 0; byte <= 0x20; ++byte) text += static_cast<char>(byte);
    text += '\x7f';
    expect_as_nlohmann(text);
    for (int byte = 0; byte < 0x20; ++byte) expect_as_nlohmann(std::string("runner ") + static_cast<char>(byte) + " name");
}

TEST(JsonString, MultiByteUtf8PassesUnchanged) {
    expect_as_nlohmann("Jos\xc3\xa9 \xe2\x82\xac 2.5 \xf0\x9f\x8f\x87 \xe2\x80\xa8 \xe2\x80\xa9 S\xc3\xa3o Paulo \"x\"");
}

TEST(JsonString, InvalidUtf8IsReplacedAsNlohmannDoes) {
    expect_as_nlohmann("bad \xff byte");
    expect_as_nlohmann("cut \xe2\x82");
    expect_as_nlohmann("overlong \xc0\xaf and \"quoted\"\n");
    // These bytes would encode U+D800, a surrogate half, which UTF-8 does not allow.
    expect_as_nlohmann("surrogate \xed\xa0\x80 end");
}

TEST(JsonString, ALargeBatchOfRepeatedLines) {
    std::string batch;
    while (batch.size() < 300000) batch += "{\"op\":\"mcm\",\"mc\":[{\"id\":\"1.2\",\"rc\":[{\"atb\":[[1.5,20]],\"id\":1}]}]}\r\n";
    expect_as_nlohmann(batch);
}

}  // namespace
