/*
 * Adds script hashes to a content security policy by finding where the sources of its first
 * script-src directive end and copying the policy around that point.
 */
#include "shell/csp_header.h"

#include <algorithm>

namespace shell {
namespace {

constexpr std::string_view kWhitespace = " \t\n\f\r";

char lower(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equals_ignoring_case(std::string_view a, std::string_view b) noexcept {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return lower(x) == lower(y); });
}

// A blank directive, such as the one after a closing ';', has an empty name and so matches
// nothing.
std::string_view directive_name(std::string_view directive) noexcept {
    const std::size_t begin = directive.find_first_not_of(kWhitespace);
    if (begin == std::string_view::npos) return {};
    const std::size_t end = directive.find_first_of(kWhitespace, begin);
    return directive.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
}

// Where the sources of the first script-src directive end (before trailing whitespace), or npos.
std::size_t script_sources_end(std::string_view policy) noexcept {
    // For "default-src 'self'; script-src 'self' ; img-src *" the second pass starts at 19, and
    // the result is 37, just after the second 'self' and before the space.
    std::size_t start = 0;
    while (true) {
        const std::size_t end = std::min(policy.find(';', start), policy.size());
        // A match means the directive holds a name, so find_last_not_of below cannot give npos.
        const std::string_view directive = policy.substr(start, end - start);
        // Directive names are case-insensitive; script-src-elem and -attr are other directives.
        if (equals_ignoring_case(directive_name(directive), "script-src"))
            return start + directive.find_last_not_of(kWhitespace) + 1;
        // A policy ending in ';' gets one more pass with start equal to size(), which substr
        // accepts and answers with an empty piece.
        if (end == policy.size()) return std::string_view::npos;
        start = end + 1;
    }
}

}  // namespace

std::string csp_with_script_hashes(std::string_view policy, std::span<const std::string_view> hashes) {
    const std::size_t insert_at = script_sources_end(policy);
    if (insert_at == std::string_view::npos) return std::string(policy);
    std::size_t added = 0;
    // The extra one is for the space before each hash, which makes the reserved size exact.
    for (std::string_view hash : hashes) added += hash.size() + 1;
    std::string served;
    served.reserve(policy.size() + added);
    served.append(policy.substr(0, insert_at));
    for (std::string_view hash : hashes) {
        served.push_back(' ');
        served.append(hash);
    }
    served.append(policy.substr(insert_at));
    return served;
}

}  // namespace shell
