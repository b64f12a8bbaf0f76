#pragma once

#include "util/result.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string_view>

namespace util {

struct JsonBounds {
    std::size_t max_bytes;
    // At most this many arrays and objects inside one another.
    int max_depth;
};

// Parses `text` only when it is within `bounds`: copying, printing or comparing a parsed value
// recurses once per level, so a value nested without limit would end the process.
Result<nlohmann::json> parse_bounded_json(std::string_view text, JsonBounds bounds);

}  // namespace util
