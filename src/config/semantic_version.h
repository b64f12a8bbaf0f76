#pragma once

#include "util/result.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace config {

struct SemanticVersion {
    std::uint64_t major = 0;
    std::uint64_t minor = 0;
    std::uint64_t patch = 0;
    std::string pre_release;
    std::string build;

    std::string to_string() const;
    friend bool operator==(const SemanticVersion&, const SemanticVersion&) = default;
};

// "MAJOR.MINOR.PATCH[-pre][+build]" with numeric parts free of leading zeros.
util::Result<SemanticVersion> parse_semantic_version(std::string_view text);

// Semantic-versioning precedence: a pre-release sorts before its release, build metadata is
// ignored. Negative, zero or positive as `a` is older than, equal to or newer than `b`.
int compare_precedence(const SemanticVersion& a, const SemanticVersion& b);

}  // namespace config
