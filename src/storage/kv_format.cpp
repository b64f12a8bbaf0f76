#include "storage/kv_format.h"

namespace storage {
namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

void append_json(std::string& out, const nlohmann::json& value) {
    // Replacing invalid UTF-8 keeps the writer from throwing; valid text is written unchanged.
    out += value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

KvMap parse_store(std::string_view text) {
    std::size_t first = 0;
    while (first < text.size() && is_space(text[first])) ++first;
    // Checked here because the parser would also accept a byte-order mark before the object.
    if (first == text.size() || text[first] != '{') return {};
    auto parsed = nlohmann::json::parse(text.substr(first), nullptr, /*allow_exceptions=*/false);
    if (!parsed.is_object()) return {};
    KvMap map;
    map.reserve(parsed.size());
    for (auto& [key, value] : parsed.items()) map.emplace(key, std::move(value));
    return map;
}

std::string serialise_store(const KvMap& map) {
    std::string out;
    out.reserve(128);
    out += '{';
    bool first = true;
    for (const auto& [key, value] : map) {
        if (!first) out += ',';
        first = false;
        append_json(out, nlohmann::json(key));
        out += ':';
        append_json(out, value);
    }
    out += '}';
    return out;
}

}  // namespace storage
