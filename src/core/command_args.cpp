/*
 * Checks a call's JSON arguments against a list of ArgSpec entries. decode_args takes the specs in
 * order, settles absent and null values itself and passes the rest to mismatch(), which returns a
 * fixed text for a wrong value or null for a fitting one. The first problem ends the check.
 * Success carries no decoded values, and keys that no spec names are ignored.
 */
#include "core/command_args.h"

#include <cstdint>

namespace core {
namespace {

using shell::Json;

// Integers arrive signed or unsigned depending on how the JSON was made.
bool is_integer_in(const Json& value, std::int64_t low, std::int64_t high) {
    // The unsigned branch skips `low`, which holds because the callers pass 0; `high` must not be
    // negative or the cast would make it huge. A value of -1 arrives signed and fails the lower
    // bound below.
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(high);
    return value.is_number_integer() && value.get<std::int64_t>() >= low && value.get<std::int64_t>() <= high;
}

// An empty list passes.
bool is_text_list(const Json& value) {
    if (!value.is_array()) return false;
    for (const auto& item : value) {
        if (!item.is_string()) return false;
    }
    return true;
}

// What a value of the type must be, or nothing when it is one.
const char* mismatch(const Json& value, ArgType type) {
    switch (type) {
        case ArgType::Text: return value.is_string() ? nullptr : "expected a string";
        case ArgType::Bool: return value.is_boolean() ? nullptr : "expected a boolean";
        case ArgType::TextList: return is_text_list(value) ? nullptr : "expected a list of strings";
        case ArgType::AnyJson: return nullptr;
        case ArgType::Number: return value.is_number() ? nullptr : "expected a number";
        case ArgType::U32:
            // 4294967295 passes and 4294967296 does not.
            return is_integer_in(value, 0, UINT32_MAX) ? nullptr : "expected an unsigned 32-bit integer";
        case ArgType::Integer: return value.is_number_integer() ? nullptr : "expected an integer";
        case ArgType::HeaderPairs:
            if (!value.is_array()) return "expected a list of [name, value] pairs";
            for (const auto& pair : value) {
                // The array and size tests come first, so the two index reads stay in range.
                if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
                    return "expected a list of [name, value] pairs";
                }
            }
            return nullptr;
        case ArgType::ByteList:
            if (!value.is_array()) return "expected a list of bytes";
            for (const auto& byte : value) {
                if (!is_integer_in(byte, 0, 255)) return "expected a list of bytes";
            }
            return nullptr;
        case ArgType::WindowEmitList:
            if (!value.is_array()) return "expected a list of {label, event, payload}";
            for (const auto& item : value) {
                if (!item.is_object()) return "expected a list of {label, event, payload}";
                // Presence is tested before the reads below, because operator[] on a const object
                // requires the key to exist. The payload may be any JSON, null included.
                if (!item.contains("label")) return "missing field `label`";
                if (!item.contains("event")) return "missing field `event`";
                if (!item.contains("payload")) return "missing field `payload`";
                if (!item["label"].is_string() || !item["event"].is_string()) {
                    return "`label` and `event` must be strings";
                }
            }
            return nullptr;
    }
    return "unknown argument type";
}

}  // namespace

util::Result<util::Unit> decode_args(std::string_view command, const Json& args, std::span<const ArgSpec> specs) {
    for (const auto& spec : specs) {
        const std::string key(spec.key);
        // Arguments that are not an object are treated as having no keys, so only required specs
        // fail.
        const auto found = args.is_object() ? args.find(key) : args.end();
        const bool absent = !args.is_object() || found == args.end();
        // Null counts as absent for an optional key. For a required one it goes on to mismatch(),
        // which reports the wrong type; an AnyJson key accepts null as a value.
        if (absent || (found->is_null() && spec.type != ArgType::AnyJson)) {
            if (spec.optional) continue;
            if (absent) return util::err("command " + std::string(command) + " missing required key " + key);
        }
        if (const char* problem = mismatch(*found, spec.type)) {
            return util::err("invalid args `" + key + "` for command `" + std::string(command) + "`: " + problem);
        }
    }
    return util::Unit{};
}

}  // namespace core
