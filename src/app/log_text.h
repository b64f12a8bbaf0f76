#pragma once

#include <string>
#include <string_view>

namespace app {

// Every run of 20 or more of A-Z, a-z, 0-9, '+', '/' and '=' (how tokens and keys look)
// becomes "[redacted]".
std::string redact_long_runs(std::string_view text);

// The user and password part of every "scheme://user:password@host" becomes "[redacted]".
std::string redact_url_credentials(std::string_view text);

// Both redactions, for any outside text bound for the connection log.
std::string redact_secrets(std::string_view text);

}  // namespace app
