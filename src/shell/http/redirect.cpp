/*
 * Decides which statuses redirect and rewrites a request in place for the next hop. Headers
 * removed on one hop stay removed for later ones, even if a later redirect returns to the first
 * origin.
 */
#include "shell/http/redirect.h"

namespace shell::http {
namespace {

bool same_origin(const ParsedUrl& a, const ParsedUrl& b) {
    return a.scheme == b.scheme && a.host == b.host && a.port == b.port;
}

// A 303 turns PUT into GET but leaves HEAD alone; a 301 turns POST into GET but leaves PUT and its
// body. 307 and 308 change nothing.
bool becomes_get(const std::string& method, long status) {
    if (status == 303) return method != "GET" && method != "HEAD";
    return (status == 301 || status == 302) && method == "POST";
}

}  // namespace

bool is_redirect_status(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

void follow_redirect(OutgoingRequest& request, long status, ParsedUrl target) {
    if (becomes_get(request.method, status)) {
        request.method = "GET";
        request.body.reset();
        for (const auto name : {"content-type", "content-encoding", "content-language", "content-location"}) {
            remove_header(request.headers, name);
        }
    }
    if (!same_origin(request.url, target)) {
        // The exchange's session token and application key are credentials like Authorization.
        for (const auto name : {"authorization", "proxy-authorization", "cookie", "x-authentication", "x-application"}) {
            remove_header(request.headers, name);
        }
    }
    // Replaced last, because the origin check above needs the old URL.
    request.url = std::move(target);
}

}  // namespace shell::http
