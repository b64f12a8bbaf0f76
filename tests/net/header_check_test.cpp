/*
 * Runs check_headers over a table of names and values and compares the error text, with an
 * accepted header standing as the empty text. A bad value is reported by its header's name, and a
 * bad name is not repeated at all.
 */
#include "net/header_check.h"

#include <gtest/gtest.h>

namespace net {
namespace {

TEST(HeaderCheck, AControlByteAnywhereRefusesTheHeaderWithoutShowingItsValue) {
    const struct {
        std::string name;
        std::string value;
        // Bytes above 0x7f pass, so UTF-8 text is accepted, and so is an empty value. Tab is
        // refused with the other control bytes, and so is DEL. The NUL row gives its length of 3,
        // because a plain literal would end at the NUL and test just "a".
        std::string error;  // empty: sent
    } cases[] = {
        {"X-Authentication", "tok-123+/=", ""},
        {"X-Application", "caf\xc3\xa9 key", ""},
        {"X-Empty", "", ""},
        {"X-Authentication", "abc\r\nX-Injected: 1", "the X-Authentication header holds a control character"},
        {"X-Authentication", "abc\n", "the X-Authentication header holds a control character"},
        {"X-Application", "a\rb", "the X-Application header holds a control character"},
        {"X-Application", "a\tb", "the X-Application header holds a control character"},
        {"X-Application", std::string("a\0b", 3), "the X-Application header holds a control character"},
        {"X-Application", "a\x7f", "the X-Application header holds a control character"},
        {"X-Application", "a\x1b[1m", "the X-Application header holds a control character"},
        {"X-Bad Name", "v", "a header name is not a token"},
        {"X-Bad:Name", "v", "a header name is not a token"},
        {"X-Bad\r\nName", "v", "a header name is not a token"},
        {"", "v", "a header name is not a token"},
    };
    for (const auto& c : cases) {
        // A good header comes first, so the check has to look past the first entry to find the bad
        // one.
        const auto checked = check_headers({{"Accept", "application/json"}, {c.name, c.value}});
        EXPECT_EQ(checked.ok() ? std::string() : checked.error(), c.error) << c.name << ": " << c.value;
    }
}

}  // namespace
}  // namespace net
