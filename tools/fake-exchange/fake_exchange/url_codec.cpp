/*
 * Converts text between its raw form and the escaped forms used in URLs, form data and HTML.
 * decode_form splits its input into pairs and decodes each half, and form_value searches the
 * resulting list. percent_encode and html_escape go the other way, from raw text to output. No
 * state is kept between calls.
 */
#include "fake_exchange/url_codec.h"

namespace fake_exchange {
namespace {

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string decode_component(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 &&
                   hex_value(text[i + 2]) >= 0) {
            // "%2F" gives 2 * 16 + 15 = 47, which is '/'. The loop's own increment then steps past
            // the last digit.
            out += static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2]));
            i += 2;
        } else {
            // A malformed or cut-off escape, such as "%G1" or a final "%2", is kept as written.
            out += text[i];
        }
    }
    return out;
}

}  // namespace

FormPairs decode_form(std::string_view text) {
    FormPairs pairs;
    while (!text.empty()) {
        const size_t amp = text.find('&');
        std::string_view segment = text.substr(0, amp);
        text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
        if (segment.empty()) continue;
        // Splitting comes before decoding, so an escaped "%26" or "%3D" stays data. Only the first
        // '=' splits: "a=b=c" gives "a" and "b=c".
        const size_t eq = segment.find('=');
        if (eq == std::string_view::npos)
            pairs.emplace_back(decode_component(segment), std::string());
        else
            pairs.emplace_back(decode_component(segment.substr(0, eq)), decode_component(segment.substr(eq + 1)));
    }
    return pairs;
}

std::optional<std::string> form_value(const FormPairs& pairs, std::string_view key) {
    // With duplicate keys the first pair wins.
    for (const auto& [k, v] : pairs)
        if (k == key) return v;
    return std::nullopt;
}

std::string percent_encode(std::string_view text) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    // The unsigned type keeps c >> 4 within 0 to 15 for bytes above 127.
    for (unsigned char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

std::string html_escape(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace fake_exchange
