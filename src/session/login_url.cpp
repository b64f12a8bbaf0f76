/*
 * Parses absolute URLs with GLib into a normalised form, and splits query or fragment text into
 * decoded pairs. Normalising is done once, in parse_login_url, so same_origin_and_path can use
 * plain equality. Query and fragment stay encoded until form_pairs has split them, because
 * decoding first would turn an escaped "&" into a separator.
 */
#include "session/ascii_text.h"
#include "session/login_url.h"
#include "util/hex_digit.h"

#include <glib.h>

#include <algorithm>

namespace session {
namespace {

int default_port(std::string_view scheme) {
    if (scheme == "https" || scheme == "wss") return 443;
    if (scheme == "http" || scheme == "ws") return 80;
    return -1;
}

// Null means the part is absent, "" that it is present but empty.
std::optional<std::string> optional_text(const char* text) {
    return text ? std::optional<std::string>(text) : std::nullopt;
}

// A "%" not followed by two hex digits stays as it is.
std::string form_decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%' && i + 2 < text.size() && util::hex_digit_value(text[i + 1]) >= 0 &&
                   util::hex_digit_value(text[i + 2]) >= 0) {
            // Two digits make one byte: "%41" is 4 * 16 + 1 = 65, "A".
            out.push_back(static_cast<char>(util::hex_digit_value(text[i + 1]) * 16 + util::hex_digit_value(text[i + 2])));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace

util::Result<LoginUrl> parse_login_url(std::string_view text) {
    // GLib needs a terminated string, which a string_view does not promise.
    const std::string owned(text);
    GError* error = nullptr;
    GUri* uri = g_uri_parse(owned.c_str(), GUriFlags(G_URI_FLAGS_ENCODED | G_URI_FLAGS_PARSE_RELAXED), &error);
    if (!uri) {
        std::string message = error && error->message ? error->message : "invalid URL";
        if (error) g_error_free(error);
        return util::err(std::move(message));
    }
    LoginUrl url;
    url.scheme = ascii_lower(g_uri_get_scheme(uri));
    const char* host = g_uri_get_host(uri);
    url.host = ascii_lower(host ? host : "");
    url.port = g_uri_get_port(uri) > 0 ? g_uri_get_port(uri) : default_port(url.scheme);
    url.path = g_uri_get_path(uri);
    if (url.path.empty() && !url.host.empty()) url.path = "/";
    url.query = optional_text(g_uri_get_query(uri));
    url.fragment = optional_text(g_uri_get_fragment(uri));
    // The strings from the getters belong to uri, so they must be copied before this call.
    g_uri_unref(uri);
    return url;
}

bool same_origin_and_path(const LoginUrl& a, const LoginUrl& b) {
    if (a.host.empty() || b.host.empty()) return false;
    return a.scheme == b.scheme && a.host == b.host && a.port == b.port && a.path == b.path;
}

FormPairs form_pairs(std::string_view encoded) {
    FormPairs pairs;
    while (!encoded.empty()) {
        const auto amp = encoded.find('&');
        const std::string_view segment = encoded.substr(0, amp);
        if (!segment.empty()) {
            const auto eq = segment.find('=');
            // Split at the first "=" only: "a=b=c" gives "a" and "b=c", and "a" alone gives an
            // empty value.
            pairs.emplace_back(form_decode(segment.substr(0, eq)),
                               eq == std::string_view::npos ? std::string() : form_decode(segment.substr(eq + 1)));
        }
        if (amp == std::string_view::npos) break;
        encoded.remove_prefix(amp + 1);
    }
    return pairs;
}

}  // namespace session
