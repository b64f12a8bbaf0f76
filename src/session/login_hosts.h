#pragma once

#include <string_view>

namespace session {

// The exchange's domains a login window may show, and the host a redirect must land on: one
// of them or a subdomain of one (ASCII letter case ignored; nothing else normalised).
bool is_allowed_host(std::string_view host);

// The exchange's single-sign-on hosts that receive form logins and keep-alives; exact names.
bool is_sso_host(std::string_view host);

}  // namespace session
