#pragma once

#include "shell/http/parsed_url.h"
#include "shell/url_pattern.h"
#include "util/result.h"

#include <string>
#include <string_view>
#include <vector>

namespace shell::http {

inline constexpr std::string_view kNotAllowedPrefix = "url not allowed on the configured scope: ";

// The allow-list every URL a request touches must match: the first one and each redirect.
class UrlScope {
public:
    static util::Result<UrlScope> create(const std::vector<std::string>& patterns);

    util::Result<ParsedUrl> admit(std::string_view url) const;
    // A redirect's Location, resolved against the URL that answered it.
    util::Result<ParsedUrl> admit_redirect(const ParsedUrl& from, std::string_view location) const;

private:
    explicit UrlScope(std::vector<UrlPattern> patterns) : patterns_(std::move(patterns)) {}
    bool allows(const ParsedUrl& url) const;

    std::vector<UrlPattern> patterns_;
};

}  // namespace shell::http
