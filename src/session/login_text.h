#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace session {

// Outside text made safe for the login window's log lines.
std::string sanitize_host(std::string_view text);
std::string sanitize_name(std::string_view text);
// None for nothing usable and for a status that only says the sign-in worked.
std::optional<std::string> sanitize_status(std::optional<std::string_view> text);
// The raw key names of a query or fragment, sanitised, at most 8, joined with ","; "<none>".
std::string key_names(std::string_view pairs);
// An error code as the result line writes it.
std::string logged_error_code(std::string_view code);
// A cookie read failure: its first 60 characters, each one outside [A-Za-z0-9] as "-".
std::string cookie_failure_text(std::string_view text);

}  // namespace session
