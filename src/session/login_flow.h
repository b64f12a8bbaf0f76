#pragma once

#include "session/login_host.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace session {

inline constexpr std::string_view kLoginWindowLabel = "betfair-login";

// LOGIN_GENERATION: one more for every login window opened; a watchdog acts only for the
// newest window.
std::uint64_t current_login_generation();

// Checks the two URLs, refuses a second window, builds the login window and starts its
// watchdog. Answers the failure text of the first check that fails.
util::Result<util::Unit> open_login_window(const std::shared_ptr<LoginHost>& host, const std::string& login_url,
                                           const std::string& redirect_target);

}  // namespace session
