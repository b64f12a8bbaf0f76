#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "util/result.h"

namespace fake_exchange::testing {

// The exchange's published Stream API schema (Swagger 2.0 definitions), checking one message of
// the server against the definition its "op" names. Knows the keywords the schema uses: $ref,
// allOf, type, format (int32/int64 ranges), enum, properties, items, additionalProperties.
class StreamSchema {
public:
    static util::Result<StreamSchema> load(const std::string& file);

    // What is wrong with the message, one text per fault; empty when it validates.
    std::vector<std::string> check(const nlohmann::json& message) const;

private:
    void check_value(const nlohmann::json& schema, const nlohmann::json& value, const std::string& where,
                     std::vector<std::string>& faults, int depth) const;
    const nlohmann::json* resolve(const std::string& ref) const;

    nlohmann::json definitions_;
};

}  // namespace fake_exchange::testing
