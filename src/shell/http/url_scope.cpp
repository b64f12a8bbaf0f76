/*
 * Holds the parsed allow-list and turns URL text into a ParsedUrl only if some pattern matches it.
 * Callers get back the very value that was checked, so the URL need not be parsed again before
 * sending.
 */
#include "shell/http/url_scope.h"

#include "shell/http/byte_text.h"

#include <algorithm>

namespace shell::http {
namespace {

util::Error refused(std::string_view url) { return util::err(std::string(kNotAllowedPrefix) + as_text(url)); }

}  // namespace

util::Result<UrlScope> UrlScope::create(const std::vector<std::string>& patterns) {
    std::vector<UrlPattern> parsed;
    for (const auto& text : patterns) {
        auto pattern = parse_url_pattern(text);
        // One bad pattern fails the whole scope. An empty list is accepted and then matches no
        // URL.
        if (!pattern) return util::err(pattern.error());
        parsed.push_back(std::move(*pattern));
    }
    return UrlScope(std::move(parsed));
}

bool UrlScope::allows(const ParsedUrl& url) const {
    return std::any_of(patterns_.begin(), patterns_.end(),
                       [&](const UrlPattern& pattern) { return url_pattern_matches(pattern, url); });
}

util::Result<ParsedUrl> UrlScope::admit(std::string_view url) const {
    auto parsed = parse_url(url);
    if (!parsed || !allows(*parsed)) return refused(url);
    return parsed;
}

util::Result<ParsedUrl> UrlScope::admit_redirect(const ParsedUrl& from, std::string_view location) const {
    auto parsed = resolve_url(from.text, location);
    // Without a resolved URL the error can quote just the raw location; a resolved but unlisted
    // target is quoted in full below.
    if (!parsed) return refused(location);
    if (!allows(*parsed)) return refused(parsed->text);
    return parsed;
}

}  // namespace shell::http
