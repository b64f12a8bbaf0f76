#pragma once

#include <optional>

#include "fake_exchange/exchange_state.h"
#include "fake_exchange/http_message.h"

namespace fake_exchange {

// The single-sign-on endpoints: /api/login (form), /api/keepAlive, /api/logout and the
// interactive /view/login page. Nothing for other paths. The caller holds `state.mutex`.
std::optional<HttpResponse> handle_sso(ExchangeState& state, const HttpRequest& request);

}  // namespace fake_exchange
