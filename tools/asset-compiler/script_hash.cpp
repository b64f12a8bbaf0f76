/*
 * Builds CSP hash expressions by taking a SHA-256 digest with libcrypto and writing it as quoted
 * Base64. Inline script text first has its line endings normalized and then takes the same path as
 * raw bytes.
 */
#include "script_hash.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include <openssl/evp.h>

namespace asset_compiler {
namespace {

constexpr std::string_view kBase64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string base64(const unsigned char* bytes, std::size_t size) {
    std::string text;
    text.reserve((size + 2) / 3 * 4);
    for (std::size_t at = 0; at < size; at += 3) {
        const std::size_t count = std::min<std::size_t>(3, size - at);
        std::uint32_t group = std::uint32_t{bytes[at]} << 16;
        if (count > 1) group |= std::uint32_t{bytes[at + 1]} << 8;
        if (count > 2) group |= bytes[at + 2];
        // A group of `count` bytes gives count + 1 digits and is filled up with '='. A 32-byte
        // digest ends in a group of two bytes, so it gives three digits and one '=', 44 characters
        // in all.
        for (std::size_t digit = 0; digit < 4; ++digit)
            text.push_back(digit <= count ? kBase64Alphabet[(group >> (18 - 6 * digit)) & 0x3f] : '=');
    }
    return text;
}

std::string with_lf_newlines(std::string_view text) {
    std::string normalized;
    normalized.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '\r') {
            normalized.push_back(text[at]);
            continue;
        }
        normalized.push_back('\n');
        // Skips the LF of a CRLF pair, so that the pair gives one newline: "a\r\r\nb" becomes
        // "a\n\nb".
        if (at + 1 < text.size() && text[at + 1] == '\n') ++at;
    }
    return normalized;
}

}  // namespace

util::Result<std::string> script_hash(std::string_view bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int digest_size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &digest_size, EVP_sha256(), nullptr) != 1)
        return util::err("SHA-256 failed in libcrypto");
    return "'sha256-" + base64(digest.data(), digest_size) + "'";
}

util::Result<std::string> inline_script_hash(std::string_view text) {
    return script_hash(with_lf_newlines(text));
}

}  // namespace asset_compiler
