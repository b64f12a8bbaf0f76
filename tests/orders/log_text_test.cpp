/*
 * Checks the filter that text passes before it is logged, and the coloured line built from it for
 * a pending bet. Control characters and malformed UTF-8 are dropped byte by byte while printable
 * text stays.
 */
#include "orders/log_text.h"
#include "orders/pending_bet_log.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace orders {
namespace {

TEST(LogText, KeepsPrintableTextAndDropsControlsAndBrokenBytes) {
    struct Case {
        std::string in;
        std::size_t cap;
        std::string out;
    };
    // The cap counts bytes and does not split a character: "aé" is three bytes, so a cap of 2
    // leaves "a". The C1 literal is split in two because "31" would otherwise be read as more
    // digits of the hex escape.
    const Case cases[] = {
        {"tr-0123 status 503", 100, "tr-0123 status 503"},
        {"line\r\nbreak\ttab", 100, "linebreaktab"},
        {"\x1b[31mred\x1b[0m", 100, "[31mred[0m"},
        {"c1 \xc2\x9b" "31m csi", 100, "c1 31m csi"},
        {"del\x7f", 100, "del"},
        {"não é", 100, "não é"},
        {"bad \xff\xfe utf8 \xc3", 100, "bad  utf8 "},
        {"overlong \xc0\xaf", 100, "overlong "},
        {"abcdef", 4, "abcd"},
        {"aé", 2, "a"},
        {"", 10, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(log_safe(c.in, c.cap), c.out) << c.in;
}

TEST(PendingBetLog, PrintsOneOrangeLineOfSafeText) {
    EXPECT_EQ(pending_bet_line("stop loss armed"), "\x1b[38;2;255;165;0mstop loss armed\x1b[0m\n");
    EXPECT_EQ(pending_bet_line(""), "\x1b[38;2;255;165;0m\x1b[0m\n");
    EXPECT_EQ(pending_bet_line("x\x1b]0;title\x07\ny"), "\x1b[38;2;255;165;0mx]0;titley\x1b[0m\n");
    // The text is cut to the cap before the colour codes go on: 17 bytes to set the colour, 4 to
    // reset it and 1 for the newline make 22.
    EXPECT_EQ(pending_bet_line(std::string(5000, 'a')).size(), kPendingBetLogBytes + 22);

    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    log_pending_bet("hello", out);
    // A stream open for both must be repositioned between writing and reading.
    std::rewind(out);
    char buffer[64] = {};
    const std::size_t n = std::fread(buffer, 1, sizeof buffer, out);
    std::fclose(out);
    EXPECT_EQ(std::string(buffer, n), pending_bet_line("hello"));
}

}  // namespace
}  // namespace orders
