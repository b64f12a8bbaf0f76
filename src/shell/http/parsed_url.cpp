/*
 * Splits URLs into checked parts with libcurl's own parser. parse_url() and resolve_url() each
 * create a parser handle, load text into it through set_and_read(), and let read_parts() copy the
 * pieces into a ParsedUrl. The pieces come from the same handle state, so they describe the same
 * URL as the normalised text.
 */
#include "shell/http/parsed_url.h"

#include <curl/curl.h>

#include <algorithm>
#include <charconv>
#include <memory>

namespace shell::http {
namespace {

struct UrlHandleDeleter {
    void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlHandleDeleter>;

// Returns nullopt on any curl error, which includes a part the URL does not have. The string curl
// allocates is copied and then released with curl_free.
std::optional<std::string> get_part(CURLU* handle, CURLUPart part, unsigned flags = 0) {
    char* value = nullptr;
    if (curl_url_get(handle, part, &value, flags) != CURLUE_OK) return std::nullopt;
    std::string text(value);
    curl_free(value);
    return text;
}

// Folds ASCII letters only, so the result does not depend on the locale.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return text;
}

util::Result<ParsedUrl> read_parts(CURLU* handle) {
    auto text = get_part(handle, CURLUPART_URL);
    auto scheme = get_part(handle, CURLUPART_SCHEME);
    auto host = get_part(handle, CURLUPART_HOST);
    auto path = get_part(handle, CURLUPART_PATH);
    if (!text || !scheme || !host || !path) return util::err("incomplete url");
    // Undecodable paths (an escaped NUL) are refused rather than guessed at.
    auto decoded_path = get_part(handle, CURLUPART_PATH, CURLU_URLDECODE);
    if (!decoded_path) return util::err("url path cannot be decoded");

    ParsedUrl url{std::move(*text), lower(std::move(*scheme)), lower(std::move(*host)), std::nullopt,
                  std::move(*path), std::move(*decoded_path), false};
    if (auto port = get_part(handle, CURLUPART_PORT, CURLU_NO_DEFAULT_PORT)) {
        std::uint16_t number = 0;
        const auto [end, ec] = std::from_chars(port->data(), port->data() + port->size(), number);
        if (ec != std::errc() || end != port->data() + port->size()) return util::err("invalid url port");
        url.port = number;
    }
    // An empty user name ("https://:@host/") still counts as user-info.
    url.has_user_info = get_part(handle, CURLUPART_USER).has_value() ||
                        get_part(handle, CURLUPART_PASSWORD).has_value() ||
                        get_part(handle, CURLUPART_OPTIONS).has_value();
    return url;
}

util::Result<ParsedUrl> set_and_read(CURLU* handle, std::string_view url) {
    const std::string text(url);
    // curl reads a C string and would stop at an embedded NUL, parsing just the text before it, so
    // such input is refused first.
    if (text.find('\0') != std::string::npos) return util::err("invalid url");
    const CURLUcode code = curl_url_set(handle, CURLUPART_URL, text.c_str(), 0);
    if (code != CURLUE_OK) return util::err(std::string("invalid url: ") + curl_url_strerror(code));
    return read_parts(handle);
}

}  // namespace

util::Result<ParsedUrl> parse_url(std::string_view url) {
    UrlHandle handle(curl_url());
    if (!handle) return util::err("out of memory");
    return set_and_read(handle.get(), url);
}

util::Result<ParsedUrl> resolve_url(std::string_view base, std::string_view reference) {
    UrlHandle handle(curl_url());
    if (!handle) return util::err("out of memory");
    if (auto parsed = set_and_read(handle.get(), base); !parsed) return parsed;
    // Setting a URL on a handle that holds one resolves it as a reference against it.
    return set_and_read(handle.get(), reference);
}

}  // namespace shell::http
