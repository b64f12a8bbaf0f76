#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace session {

// The one result of a login window, as "main" receives it.
struct InteractiveLoginResult {
    std::string outcome;  // "success", "error" or "cancelled"
    std::optional<std::string> token;
    std::optional<std::string> last_login_date;
    std::optional<std::string> error_code;
    bool operator==(const InteractiveLoginResult&) const = default;
};

InteractiveLoginResult login_success(std::string token, std::optional<std::string> last_login_date);
InteractiveLoginResult login_error(std::string code);
InteractiveLoginResult login_cancelled();

// Always the four keys; an absent value is null.
nlohmann::json to_json(const InteractiveLoginResult& result);

}  // namespace session
