#include "stream/json_string.h"

#include "core/utf8_text.h"
#include "util/hex_digit.h"

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <emmintrin.h>

#include <array>
#include <bit>
#include <cstddef>

namespace stream {
namespace {

// The four hex digits of a \u escape starting at `at`, or -1.
int code_unit_at(std::string_view raw, std::size_t at) {
    if (at + 4 > raw.size()) return -1;
    int unit = 0;
    for (std::size_t i = at; i < at + 4; ++i) {
        const int digit = util::hex_digit_value(raw[i]);
        if (digit < 0) return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}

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
    // Room for every byte doubled (the short escapes), the two quotes and one 16-byte store
    // past the end; a rare \u00xx escape makes more room.
    constexpr std::size_t kStore = 16;
    out.resize(text.size() * 2 + 2 + kStore);
    out.front() = '"';
    // A plain pointer: writes through the string's own accessors would reload it every byte.
    char* write = out.data() + 1;
    const char* read = text.data();
    const char* const end = text.data() + text.size();
    const auto escape = [&](unsigned char byte) {
        const char letter = kEscapeLetters[byte];
        if (letter == 'u') {
            const auto written = static_cast<std::size_t>(write - out.data());
            if (out.size() - written < 6 + kStore + 2 * static_cast<std::size_t>(end - read)) {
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
    };
    // Sixteen bytes at a time. A quote or backslash gets its backslash put before it and the block
    // from that byte on is stored again one place further; a control character is written as its
    // escape and the block after it stored again. So a block pays one compare however many stops
    // it holds. A block is taken only while a second one follows, as those stores read up to 16
    // bytes past a stop.
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i last_control = _mm_set1_epi8(0x1f);
    while (end - read >= static_cast<std::ptrdiff_t>(2 * kStore)) {
        const char* const block = read;
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
        const __m128i special = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)),
                                             _mm_cmpeq_epi8(_mm_max_epu8(bytes, last_control), last_control));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(write), bytes);
        for (auto stops = static_cast<unsigned>(_mm_movemask_epi8(special)); stops != 0; stops &= stops - 1) {
            const char* const stop = block + std::countr_zero(stops);
            write += stop - read;
            if (*stop == '"' || *stop == '\\') {
                *write++ = '\\';
                read = stop;
            } else {
                read = stop + 1;
                escape(static_cast<unsigned char>(*stop));
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(write), _mm_loadu_si128(reinterpret_cast<const __m128i*>(read)));
        }
        write += block + kStore - read;
        read = block + kStore;
    }
    for (; read < end; ++read) {
        const auto byte = static_cast<unsigned char>(*read);
        if (kEscapeLetters[byte] == 0) {
            *write++ = *read;
        } else {
            escape(byte);
        }
    }
    *write++ = '"';
    out.resize(static_cast<std::size_t>(write - out.data()));
}

bool unescape_json_string(std::string_view raw, std::string& out) {
    for (std::size_t at = 0; at < raw.size(); ++at) {
        if (raw[at] != '\\') {
            out.push_back(raw[at]);
            continue;
        }
        if (++at == raw.size()) return false;
        switch (raw[at]) {
        case '"': out.push_back('"'); break;
        case '\\': out.push_back('\\'); break;
        case '/': out.push_back('/'); break;
        case 'b': out.push_back('\b'); break;
        case 'f': out.push_back('\f'); break;
        case 'n': out.push_back('\n'); break;
        case 'r': out.push_back('\r'); break;
        case 't': out.push_back('\t'); break;
        case 'u': {
            const int unit = code_unit_at(raw, at + 1);
            if (unit < 0 || (unit >= 0xdc00 && unit <= 0xdfff)) return false;
            at += 4;
            char32_t code_point = static_cast<char32_t>(unit);
            if (unit >= 0xd800 && unit <= 0xdbff) {
                const int low = at + 2 < raw.size() && raw[at + 1] == '\\' && raw[at + 2] == 'u' ? code_unit_at(raw, at + 3) : -1;
                if (low < 0xdc00 || low > 0xdfff) return false;
                at += 6;
                code_point = 0x10000 + ((static_cast<char32_t>(unit) - 0xd800) << 10) + (static_cast<char32_t>(low) - 0xdc00);
            }
            core::append_utf8(out, code_point);
            break;
        }
        default:
            return false;
        }
    }
    return true;
}

}  // namespace stream
