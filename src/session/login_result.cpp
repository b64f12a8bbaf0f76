/*
 * Builds the outcomes of a sign-in and turns them into JSON, where a field the outcome does not
 * have becomes null.
 */
#include "session/login_result.h"

namespace session {
namespace {

nlohmann::json optional_json(const std::optional<std::string>& value) {
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

}  // namespace

InteractiveLoginResult login_success(std::string token, std::optional<std::string> last_login_date) {
    // The braces fill the struct in declaration order. Token, date and error code share one type,
    // so a swapped pair would still compile.
    return {"success", std::move(token), std::move(last_login_date), std::nullopt};
}

InteractiveLoginResult login_error(std::string code) { return {"error", std::nullopt, std::nullopt, std::move(code)}; }

InteractiveLoginResult login_cancelled() { return {"cancelled", std::nullopt, std::nullopt, std::nullopt}; }

nlohmann::json to_json(const InteractiveLoginResult& result) {
    return {{"outcome", result.outcome},
            {"token", optional_json(result.token)},
            {"lastLoginDate", optional_json(result.last_login_date)},
            {"errorCode", optional_json(result.error_code)}};
}

}  // namespace session
