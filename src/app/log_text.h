#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace app {

// `text` without C0 controls, DEL and C1 controls, cut to its first `max_chars` code points;
// bytes that are not UTF-8 read as U+FFFD.
std::string strip_controls(std::string_view text, std::size_t max_chars);

// Every run of 20 or more of A-Z, a-z, 0-9, '+', '/' and '=' (how tokens and keys look)
// becomes "[redacted]".
std::string redact_long_runs(std::string_view text);

// The user and password part of every "scheme://user:password@host" becomes "[redacted]".
std::string redact_url_credentials(std::string_view text);

// Both redactions, for any outside text bound for the connection log.
std::string redact_secrets(std::string_view text);

}  // namespace app
