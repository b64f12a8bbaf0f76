/*
 * Checks the quoted JavaScript literal that util::js_string_literal makes from raw bytes,
 * including input that would otherwise end the string or the surrounding script element.
 */
#include "util/js_literal.h"

#include <gtest/gtest.h>

namespace {

// The NUL row passes its length, 5, because a plain C string would stop at the zero byte. Other
// UTF-8 text stays as it is, but U+2028 and U+2029 are escaped.
TEST(JsStringLiteral, EscapesWhatCouldBreakOutOfTheLiteral) {
    const struct {
        std::string input;
        std::string expected;
    } cases[] = {
        {"", R"("")"},
        {"main", R"("main")"},
        {R"(a"b)", R"("a\"b")"},
        {R"(a\b)", R"("a\\b")"},
        {"line\nbreak\r\t", R"("line\nbreak\r\t")"},
        {std::string("nul\0x", 5), R"("nul\u0000x")"},
        {"</script>", R"("\u003c/script>")"},
        {"\xE2\x80\xA8|\xE2\x80\xA9", R"("\u2028|\u2029")"},
        {"caf\xC3\xA9 \xE2\x82\xAC", "\"caf\xC3\xA9 \xE2\x82\xAC\""},
        {R"({"k":"v\"q"})", R"("{\"k\":\"v\\\"q\"}")"},
    };
    for (const auto& c : cases) EXPECT_EQ(util::js_string_literal(c.input), c.expected) << c.input;
}

}  // namespace
