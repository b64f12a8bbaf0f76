#pragma once

#include "shell/http/parsed_url.h"
#include "shell/http/request.h"

namespace shell::http {

bool is_redirect_status(long status);

// Rewrites `request` to follow a `status` redirect to `target` as fetch() does: 303 (and
// 301/302 after a POST) become a GET without a body, and every credential header (Authorization,
// Cookie, the exchange's X-Authentication and X-Application) stays behind when the origin changes.
void follow_redirect(OutgoingRequest& request, long status, ParsedUrl target);

}  // namespace shell::http
