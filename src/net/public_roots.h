#pragma once

#include <span>
#include <string_view>

namespace net {

// The public web PKI roots compiled into the program (PEM, one certificate each), generated at
// build time from the Mozilla root set that Debian packages. The system's store is never read.
std::span<const std::string_view> public_root_certificates();

}  // namespace net
