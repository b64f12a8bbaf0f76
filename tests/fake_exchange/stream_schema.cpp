/*
 * Validates a stream message against JSON schema definitions loaded from a file and reports
 * mismatches as texts that carry the path of the offending value. Loading keeps a copy of the
 * definitions; a check picks one by the message's op and starts from a reference to it. The walk
 * then goes through schema and value together, calling itself for references, allOf parts, object
 * members and array elements. One list of faults is passed down the whole walk, so a bad value in
 * one place does not hide another elsewhere.
 */
#include "stream_schema.h"

#include <cstdint>
#include <fstream>
#include <limits>

namespace fake_exchange::testing {

using nlohmann::json;

util::Result<StreamSchema> StreamSchema::load(const std::string& file) {
    std::ifstream in(file);
    const json document = json::parse(in, nullptr, false);
    // With exceptions switched off, a file that cannot be opened or parsed gives a discarded
    // value, so it ends in the same error as a document without definitions.
    if (document.is_discarded() || !document.contains("definitions"))
        return util::err("no schema definitions in " + file);
    StreamSchema schema;
    schema.definitions_ = document["definitions"];
    return schema;
}

// The pointer leads into definitions_, so it is good only while this object lives unchanged. The
// text after the prefix is looked up as one key; a longer path is not followed step by step.
const json* StreamSchema::resolve(const std::string& ref) const {
    static const std::string prefix = "#/definitions/";
    if (ref.rfind(prefix, 0) != 0) return nullptr;
    const auto it = definitions_.find(ref.substr(prefix.size()));
    return it == definitions_.end() ? nullptr : &*it;
}

std::vector<std::string> StreamSchema::check(const json& message) const {
    static const std::pair<const char*, const char*> by_op[] = {{"connection", "ConnectionMessage"},
                                                                {"status", "StatusMessage"},
                                                                {"mcm", "MarketChangeMessage"},
                                                                {"ocm", "OrderChangeMessage"}};
    std::vector<std::string> faults;
    if (!message.is_object() || !message.contains("op") || !message["op"].is_string()) return {"no op"};
    for (const auto& [op, definition] : by_op)
        if (message["op"] == op) {
            check_value(json{{"$ref", std::string("#/definitions/") + definition}}, message, "", faults, 0);
            return faults;
        }
    return {"unknown op " + message["op"].dump()};
}

void StreamSchema::check_value(const json& schema, const json& value, const std::string& where,
                               std::vector<std::string>& faults, int depth) const {
    // Ends references that lead back to themselves without going deeper into the value, such as a
    // definition whose $ref names itself.
    if (depth > 64) {
        faults.push_back(where + ": schema nested too deeply");
        return;
    }
    // Only the fault texts show the root as "/"; where stays empty, so that a child's path becomes
    // "/oc" and not "//oc".
    const std::string at = where.empty() ? "/" : where;
    if (const auto ref = schema.find("$ref"); ref != schema.end()) {
        // As in the schema's draft, a reference stands for the whole schema beside it.
        const json* target = resolve(ref->get<std::string>());
        if (!target) faults.push_back(at + ": unresolved " + ref->dump());
        else check_value(*target, value, where, faults, depth + 1);
        return;
    }
    if (const auto all = schema.find("allOf"); all != schema.end())
        for (const auto& part : *all) check_value(part, value, where, faults, depth + 1);
    if (const auto type = schema.find("type"); type != schema.end()) {
        const std::string t = type->get<std::string>();
        const bool ok = (t == "object" && value.is_object()) || (t == "array" && value.is_array()) ||
                        (t == "string" && value.is_string()) || (t == "boolean" && value.is_boolean()) ||
                        (t == "integer" && value.is_number_integer()) || (t == "number" && value.is_number());
        if (!ok) {
            faults.push_back(at + ": " + value.dump() + " is not of type " + t);
            // A value of the wrong type gets no range or enum faults on top from this schema.
            return;
        }
        const std::string format = schema.value("format", "");
        if (t == "integer" && format == "int32") {
            // The parser stores non-negative integers as unsigned, so each kind is compared in its
            // own type: 18446744073709551615 read as int64_t would become -1 and pass.
            const bool fits = value.is_number_unsigned()
                                  ? value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                                  : value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                        value.get<int64_t>() <= std::numeric_limits<int32_t>::max();
            if (!fits) faults.push_back(at + ": " + value.dump() + " is out of int32 range");
        }
        // A number stored as signed fits int64 already, so only the unsigned ones need the test.
        if (t == "integer" && format == "int64" && value.is_number_unsigned() &&
            value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            faults.push_back(at + ": " + value.dump() + " is out of int64 range");
    }
    if (const auto values = schema.find("enum"); values != schema.end()) {
        bool listed = false;
        for (const auto& v : *values) listed = listed || v == value;
        if (!listed) faults.push_back(at + ": " + value.dump() + " is not one of " + values->dump());
    }
    if (value.is_object()) {
        const auto properties = schema.find("properties");
        const auto additional = schema.find("additionalProperties");
        // A named property takes precedence over additionalProperties, and a key covered by
        // neither gives no fault.
        for (const auto& [key, member] : value.items()) {
            if (properties != schema.end() && properties->contains(key))
                check_value((*properties)[key], member, where + "/" + key, faults, depth + 1);
            else if (additional != schema.end() && additional->is_object())
                check_value(*additional, member, where + "/" + key, faults, depth + 1);
        }
    }
    if (value.is_array())
        if (const auto items = schema.find("items"); items != schema.end())
            for (size_t i = 0; i < value.size(); ++i)
                check_value(*items, value[i], where + "/" + std::to_string(i), faults, depth + 1);
}

}  // namespace fake_exchange::testing
