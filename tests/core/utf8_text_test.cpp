/*
 * Checks that control characters are removed from UTF-8 text, broken bytes are replaced and the
 * length is capped in code points.
 */
#include "core/utf8_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    const char* name;
    std::string input;
    std::string want;
};

TEST(Utf8Text, StripControlsDropsC0DelAndC1AndCountsCodePoints) {
    const Case cases[] = {
        {"plain", "ok", "ok"},
        {"line break and tab", "a\nb\tc\r", "abc"},
        {"DEL and C1", "a\x7f" "b\xc2\x80" "c\xc2\x9f" "d\xc2\xa0", "abcd\xc2\xa0"},
        {"non-ASCII kept", "caf\xc3\xa9", "caf\xc3\xa9"},
        {"invalid byte replaced", "a\xff" "b", "a\xef\xbf\xbd" "b"},
    };
    // C2 80 and C2 9F are the ends of the C1 range and go; C2 A0 comes just after it and stays.
    for (const auto& c : cases) EXPECT_EQ(core::strip_controls(c.input, 200), c.want) << c.name;
    EXPECT_EQ(core::strip_controls(std::string(250, 'x'), 200), std::string(200, 'x'));
    // The cap counts characters, not bytes, and controls do not use it up.
    EXPECT_EQ(core::strip_controls("\n\n\xc3\xa9\xc3\xa9\xc3\xa9", 2), "\xc3\xa9\xc3\xa9");
}

}  // namespace
