/*
 * Converts between bytes and padded standard Base64 with libsodium, trimming white space around
 * the text before decoding.
 */
#include "shell/updater/base64.h"

#include <sodium.h>

#include <vector>

namespace shell::updater {

std::optional<std::string> decode_base64(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Blank input decodes to an empty string, not to a failure.
    if (first == std::string_view::npos) return std::string();
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    // Decoded data is never longer than its text: 8 characters give at most 6 bytes. The surplus
    // is cut off below.
    std::string bytes(text.size(), '\0');
    std::size_t length = 0;
    const char* end = nullptr;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(), text.size(),
                          nullptr, &length, &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != text.data() + text.size()) {
        return std::nullopt;
    }
    bytes.resize(length);
    return bytes;
}

std::string encode_base64(std::string_view bytes) {
    // The length macro counts the terminating NUL, which the return relies on.
    std::vector<char> text(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL));
    sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    return std::string(text.data());
}

}  // namespace shell::updater
