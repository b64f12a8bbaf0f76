#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <unordered_map>

namespace storage {

// The shared store's entries: text key to any JSON value, kept unchanged.
using KvMap = std::unordered_map<std::string, nlohmann::json>;

// The entries of a stored file's text: one JSON object after optional whitespace, nothing but
// whitespace after it; a repeated key keeps its later value. Anything else gives no entries.
KvMap parse_store(std::string_view text);

// Compact JSON object text of the entries: no spaces, no line breaks, non-ASCII kept as UTF-8.
std::string serialise_store(const KvMap& map);

}  // namespace storage
