#include "stream/json_string.h"

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <array>

namespace stream {
namespace {

// For each byte, the letter after the backslash of its escape (nlohmann's choice: the short
// forms where JSON has one, otherwise \u00xx in lower case), or 0 when it stands as it is.
constexpr std::array<char, 256> make_escape_letters() {
    std::array<char, 256> letters{};
    for (int byte = 0; byte < 0x20; ++byte) letters[byte] = 'u';
    letters['"'] = '"';
    letters['\\'] = '\\';
    letters['\b'] = 'b';
    letters['\f'] = 'f';
    letters['\n'] = 'n';
    letters['\r'] = 'r';
    letters['\t'] = 't';
    return letters;
}

constexpr std::array<char, 256> kEscapeLetters = make_escape_letters();

}  // namespace

std::string json_string_of(std::string_view text) {
    std::string out;
    json_string_into(text, out);
    return out;
}

void json_string_into(std::string_view text, std::string& out) {
    if (!simdjson::validate_utf8(text.data(), text.size())) {
        out = nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    // One pass into room for every byte doubled (the short escapes) and the two quotes; a
    // rare \u00xx escape makes more room.
    out.resize(text.size() * 2 + 2);
    out.front() = '"';
    // A plain pointer: writes through the string's own accessors would reload it every byte.
    char* write = out.data() + 1;
    const char* const end = text.data() + text.size();
    for (const char* read = text.data(); read < end; ++read) {
        const auto byte = static_cast<unsigned char>(*read);
        const char letter = kEscapeLetters[byte];
        if (letter == 0) {
            *write++ = *read;
            continue;
        }
        if (letter == 'u') {
            const auto written = static_cast<std::size_t>(write - out.data());
            if (out.size() - written < 6 + 2 * static_cast<std::size_t>(end - read)) {
                out.resize(out.size() + text.size() / 2 + 8);
                write = out.data() + written;
            }
        }
        *write++ = '\\';
        *write++ = letter;
        if (letter == 'u') {
            *write++ = '0';
            *write++ = '0';
            *write++ = kHex[byte >> 4];
            *write++ = kHex[byte & 0xf];
        }
    }
    *write++ = '"';
    out.resize(static_cast<std::size_t>(write - out.data()));
}

}  // namespace stream
