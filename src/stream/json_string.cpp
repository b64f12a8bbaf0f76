#include "stream/json_string.h"

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <cstdint>
#include <cstring>

namespace stream {
namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighs = 0x8080808080808080ULL;

constexpr bool has_zero_byte(std::uint64_t word) { return ((word - kOnes) & ~word & kHighs) != 0; }

// Whether any of the eight bytes is a quote, a backslash or a control character.
constexpr bool needs_escape(std::uint64_t word) {
    const bool control = ((word - kOnes * 0x20) & ~word & kHighs) != 0;
    return control || has_zero_byte(word ^ (kOnes * '"')) || has_zero_byte(word ^ (kOnes * '\\'));
}

// nlohmann's escapes: the short forms where JSON has one, otherwise \u00xx in lower case.
void append_escaped(std::string& out, unsigned char byte) {
    static constexpr char kHex[] = "0123456789abcdef";
    switch (byte) {
        case '"': out += "\\\""; return;
        case '\\': out += "\\\\"; return;
        case '\b': out += "\\b"; return;
        case '\f': out += "\\f"; return;
        case '\n': out += "\\n"; return;
        case '\r': out += "\\r"; return;
        case '\t': out += "\\t"; return;
        default: break;
    }
    const char escape[] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xf]};
    out.append(escape, sizeof escape);
}

}  // namespace

std::string json_string_of(std::string_view text) {
    if (!simdjson::validate_utf8(text.data(), text.size())) {
        return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    std::string out;
    // Stream lines carry a quote every few bytes: room for a fifth more saves regrowing.
    out.reserve(text.size() + text.size() / 5 + 2);
    out += '"';
    const char* clean_from = text.data();
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    auto step = [&](const char* byte_at) {
        const auto byte = static_cast<unsigned char>(*byte_at);
        if (byte != '"' && byte != '\\' && byte >= 0x20) return;
        out.append(clean_from, byte_at);
        append_escaped(out, byte);
        clean_from = byte_at + 1;
    };
    for (; end - at >= 8; at += 8) {
        std::uint64_t word;
        std::memcpy(&word, at, sizeof word);
        if (!needs_escape(word)) continue;
        for (int i = 0; i < 8; ++i) step(at + i);
    }
    for (; at < end; ++at) step(at);
    out.append(clean_from, end);
    out += '"';
    return out;
}

}  // namespace stream
