#include "util/bounded_json.h"

#include <string>

namespace util {

Result<nlohmann::json> parse_bounded_json(std::string_view text, JsonBounds bounds) {
    using Json = nlohmann::json;
    if (text.size() > bounds.max_bytes) {
        return err("JSON text is larger than " + std::to_string(bounds.max_bytes) + " bytes");
    }
    // The parser itself keeps its own stack; what lies deeper than allowed is dropped as it
    // is read, so it is never built.
    bool too_deep = false;
    const Json::parser_callback_t guard = [&](int depth, Json::parse_event_t event, Json&) {
        const bool opens = event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        if (opens && depth >= bounds.max_depth) too_deep = true;
        return !too_deep;
    };
    Json parsed = Json::parse(text, guard, /*allow_exceptions=*/false);
    if (too_deep) return err("JSON is nested deeper than " + std::to_string(bounds.max_depth) + " levels");
    if (parsed.is_discarded()) return err("not valid JSON");
    return parsed;
}

}  // namespace util
