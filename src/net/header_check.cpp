/*
 * Checks header names and values before they are joined into request lines. Names must consist of
 * listed characters, values may hold anything but control bytes, and the check stops at the first
 * header that breaks a rule.
 */
#include "net/header_check.h"

#include <algorithm>

namespace net {
namespace {

bool is_token_char(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

bool is_token(std::string_view name) {
    // all_of is true for an empty range, so the empty name needs its own test.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return is_token_char(c); });
}

}  // namespace

bool is_safe_header_value(std::string_view value) {
    return std::none_of(value.begin(), value.end(), [](char c) {
        // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would count as below
        // 0x20 without the cast.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

util::Result<util::Unit> check_headers(const HeaderPairs& headers) {
    for (const auto& [name, value] : headers) {
        if (!is_token(name)) return util::err("a header name is not a token");
        if (!is_safe_header_value(value)) return util::err("the " + name + " header holds a control character");
    }
    return util::Unit{};
}

}  // namespace net
