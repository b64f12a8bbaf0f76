#pragma once

#include "browser/fetch_transport.h"
#include "shell/invocation.h"

#include <string_view>

namespace browser {

inline constexpr std::string_view kDisallowedFetchHost = "BLOCKED|disallowed fetch host";
// The most of a fetched document that is read.
inline constexpr std::size_t kMaxJsonFetchBytes = 4 * 1024 * 1024;

// The live-data feed's host (and, in a test build, the fake exchange's loopback host).
const FetchSettings& json_fetch_settings();

// The body of http_get_json: a GET of `url` (https, an admitted host) answered with its JSON.
// Arguments are decoded and the caller's window checked by the dispatcher.
void http_get_json(const shell::Json& args, const shell::Reply& reply, const FetchSettings& settings = json_fetch_settings());

}  // namespace browser
