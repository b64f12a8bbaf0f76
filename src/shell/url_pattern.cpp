/*
 * Decides whether a URL falls under a pattern made of scheme, host, port and path.
 * parse_url_pattern first brings the pattern into one form, with scheme and host in lower case and
 * a default port dropped, so that matching can compare these parts directly. Matching then refuses
 * on the first part that differs and leaves the path to the glob. The overload for plain text
 * parses both sides and answers false if either fails.
 */
#include "shell/url_pattern.h"

#include "shell/glob.h"

#include <algorithm>
#include <charconv>

namespace shell {
namespace {

// An empty answer also serves as the test for an unsupported scheme in parse_url_pattern.
std::optional<std::uint16_t> default_port(std::string_view scheme) {
    if (scheme == "http") return 80;
    if (scheme == "https") return 443;
    return std::nullopt;
}

// Capitals are not accepted, so a pattern's host is lowered before it is tested.
bool is_host_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Plain DNS names only: no empty labels, no trailing dot, nothing a resolver might rewrite.
bool is_plain_host(std::string_view host) {
    if (host.empty() || host.front() == '.' || host.back() == '.') return false;
    if (host.find("..") != std::string_view::npos) return false;
    return std::all_of(host.begin(), host.end(), is_host_char);
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // Shifts ASCII capitals only, whatever the locale; other bytes stay as they are and fail
        // the host test later.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    }
    return out;
}

// A server may undo escapes and treat '\' as '/', so "." and ".." segments are refused in any
// spelling rather than allowed to climb out of a matched prefix.
bool has_dot_segment(std::string_view decoded_path) {
    std::size_t start = 0;
    // The bound includes size() so that text after a final separator is looked at as an empty
    // segment. "/a/.." splits into "", "a" and "..", and is refused; "..." is an ordinary name.
    while (start <= decoded_path.size()) {
        const std::size_t end = decoded_path.find_first_of("/\\", start);
        const auto segment = decoded_path.substr(start, end == std::string_view::npos ? end : end - start);
        if (segment == "." || segment == "..") return true;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return false;
}

bool host_matches(const UrlPattern& pattern, std::string_view host) {
    if (!is_plain_host(host)) return false;
    if (!pattern.any_subdomain) return host == pattern.host;
    // For "*.b.c" the stored host is "b.c", 3 long, so a match needs at least 5 characters with a
    // dot just before the suffix. "a.b.c" passes with its dot at index 5 - 3 - 1 = 1; "b.c" is too
    // short, and "axb.c" has no dot there.
    return host.size() > pattern.host.size() + 1 && host.ends_with(pattern.host) &&
           host[host.size() - pattern.host.size() - 1] == '.';
}

}  // namespace

util::Result<UrlPattern> parse_url_pattern(std::string_view text) {
    const auto bad = [&](std::string_view why) {
        return util::err("invalid url pattern \"" + std::string(text) + "\": " + std::string(why));
    };
    const std::size_t scheme_end = text.find("://");
    if (scheme_end == std::string_view::npos) return bad("no scheme");
    UrlPattern pattern;
    pattern.scheme = lower(text.substr(0, scheme_end));
    const auto scheme_port = default_port(pattern.scheme);
    if (!scheme_port) return bad("scheme must be http or https");

    const auto rest = text.substr(scheme_end + 3);
    const std::size_t path_start = rest.find('/');
    // The path is required, if only as "/".
    if (path_start == std::string_view::npos) return bad("no path");
    auto authority = rest.substr(0, path_start);
    pattern.path = std::string(rest.substr(path_start));
    if (pattern.path.find_first_of("?#") != std::string::npos) return bad("query or fragment");

    if (const std::size_t colon = authority.find(':'); colon != std::string_view::npos) {
        const auto digits = authority.substr(colon + 1);
        std::uint16_t port = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
        // from_chars reports 65536 as out of range, and stops early on "80x", which the end test
        // catches.
        if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || port == 0) {
            return bad("bad port");
        }
        // Port 443 written out on https is left unset, so the pattern equals one written without a
        // port.
        if (port != *scheme_port) pattern.port = port;
        authority = authority.substr(0, colon);
    }
    // Stripped before the host test, which does not accept '*'. A star elsewhere, as in "a.*.c",
    // or alone, is therefore a bad host.
    if (authority.starts_with("*.")) {
        pattern.any_subdomain = true;
        authority.remove_prefix(2);
    }
    pattern.host = lower(authority);
    if (!is_plain_host(pattern.host)) return bad("bad host");
    return pattern;
}

bool url_pattern_matches(const UrlPattern& pattern, const http::ParsedUrl& url) {
    if (url.has_user_info) return false;
    if (url.scheme != pattern.scheme || url.port != pattern.port) return false;
    if (!host_matches(pattern, url.host)) return false;
    // The dot test reads the decoded path, while the glob below sees the path as it stands in the
    // URL.
    if (has_dot_segment(url.decoded_path)) return false;
    return glob_matches(pattern.path, url.path);
}

bool url_pattern_matches(std::string_view pattern, std::string_view url) {
    const auto parsed_pattern = parse_url_pattern(pattern);
    if (!parsed_pattern) return false;
    const auto parsed_url = http::parse_url(url);
    return parsed_url && url_pattern_matches(*parsed_pattern, *parsed_url);
}

}  // namespace shell
