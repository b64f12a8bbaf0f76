#pragma once

#include "browser/fetch_transport.h"
#include "shell/invocation.h"

#include <optional>
#include <string>

namespace browser {

// The listMarketCatalogue request for one market, members in byte order; "en" when no locale.
std::string market_catalogue_body(const std::string& market_id, const std::optional<std::string>& locale);

// The exchange's betting hosts (and, in a test build, the fake exchange's loopback host).
const FetchSettings& market_catalogue_settings();

// The body of fetch_market_catalogue: posts the request to `bettingUrl` (an admitted betting
// host) and answers the JSON-RPC answer whole. Arguments are decoded and the caller's window
// checked by the dispatcher.
void fetch_market_catalogue(const shell::Json& args, const shell::Reply& reply,
                            const FetchSettings& settings = market_catalogue_settings());

}  // namespace browser
