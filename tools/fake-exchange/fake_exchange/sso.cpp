/*
 * Answers the sign-in requests of the exchange: JSON endpoints that open, check and end a session,
 * and an HTML form that ends in a redirect. handle_sso picks the handler by path, and both ways of
 * signing in compare the input with the scenario's credentials and set state.session_valid. The
 * scenario fixes one session token, so signing in or out flips a flag shared by all clients and
 * creates no token.
 */
#include "fake_exchange/sso.h"

#include <nlohmann/json.hpp>

#include "fake_exchange/url_codec.h"

namespace fake_exchange {
namespace {

using nlohmann::ordered_json;

// Failures also go out with HTTP 200, so a client has to read status and error in the body to tell
// them apart.
HttpResponse session_answer(const std::string& token, const std::string& product, const std::string& status,
                            const std::string& error) {
    return json_response(
        200, ordered_json{{"token", token}, {"product", product}, {"status", status}, {"error", error}}.dump());
}

// The token must match and the flag must still be set: after a logout the right token is refused
// until someone signs in again. A missing header counts as no session.
bool session_ok(const ExchangeState& state, const HttpRequest& request) {
    const auto token = request.header("X-Authentication");
    return token && *token == state.scenario.credentials.session && state.session_valid;
}

std::string host_of(const std::string& url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos) return "";
    const size_t start = scheme + 3;
    const size_t end = url.find_first_of(":/?#", start);
    return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

HttpResponse redirect_to(std::string location) {
    return HttpResponse{302, {{"Location", std::move(location)}, {"Content-Type", "text/html;charset=UTF-8"}}, ""};
}

HttpResponse html(int status, std::string body) {
    return HttpResponse{status, {{"Content-Type", "text/html;charset=UTF-8"}}, std::move(body)};
}

// Both values come from the request and land inside quoted attributes, so they are escaped. The
// hidden fields carry them into the POST, where view_login needs url again.
std::string login_page(const std::string& product, const std::string& url) {
    return "<!doctype html><html><head><meta charset=\"utf-8\"><title>Log in</title></head><body>"
           "<form id=\"login-form\" method=\"post\" action=\"/view/login\">"
           "<input type=\"hidden\" name=\"product\" value=\"" + html_escape(product) + "\">"
           "<input type=\"hidden\" name=\"url\" value=\"" + html_escape(url) + "\">"
           "<label>User name <input id=\"username\" name=\"username\" autocomplete=\"username\"></label>"
           "<label>Password <input id=\"password\" name=\"password\" type=\"password\"></label>"
           "<button id=\"login\" type=\"submit\">Log in</button></form></body></html>";
}

// Where the login window goes after a sign-in: the caller's url with the session in the query,
// the fragment, or (cookie delivery) only a status while the session travels in a cookie.
HttpResponse finish_interactive(ExchangeState& state, const std::string& url, bool success) {
    const auto& sso = state.scenario.sso;
    // A url that already has a query is extended: back?x=1 becomes back?x=1&ssoid=..., while plain
    // back becomes back?ssoid=...
    const char joiner = url.find('?') == std::string::npos ? '?' : '&';
    // A failed sign-in leaves session_valid as it was, so a session opened earlier goes on.
    if (!success) return redirect_to(url + joiner + "errorCode=INVALID_USERNAME_OR_PASSWORD");
    state.session_valid = true;
    const std::string token = percent_encode(state.scenario.credentials.session);
    std::string extra;
    if (sso.last_login_date) extra = "&lastLoginDate=" + percent_encode(*sso.last_login_date);
    switch (sso.delivery) {
        case LoginDelivery::query: return redirect_to(url + joiner + "ssoid=" + token + extra);
        case LoginDelivery::fragment: return redirect_to(url + "#ssoid=" + token + extra);
        case LoginDelivery::cookie: {
            HttpResponse r = redirect_to(url + joiner + "loginStatus=SUCCESS" + extra);
            // The host goes in without its port, as a cookie's Domain attribute takes none.
            r.headers.emplace_back("Set-Cookie", "ssoid=" + token + "; Domain=" + host_of(url) +
                                                     "; Path=/; Secure; HttpOnly");
            return r;
        }
    }
    return redirect_to(url);
}

HttpResponse view_login(ExchangeState& state, const HttpRequest& request) {
    const auto& credentials = state.scenario.credentials;
    if (request.method == "GET") {
        const FormPairs query = decode_form(request.query());
        const auto url = form_value(query, "url");
        if (!url || url->empty()) return html(400, "<!doctype html><p>Missing url</p>");
        // With auto_login the GET itself signs in; no form is shown and no credentials are
        // checked.
        if (state.scenario.sso.auto_login) return finish_interactive(state, *url, true);
        return html(200, login_page(form_value(query, "product").value_or(""), *url));
    }
    if (request.method != "POST") return html(405, "<!doctype html><p>Method not allowed</p>");
    const FormPairs form = decode_form(request.body);
    const auto url = form_value(form, "url");
    if (!url || url->empty()) return html(400, "<!doctype html><p>Missing url</p>");
    // An absent field is an empty optional and so matches nothing. A configured login_error fails
    // the sign-in too, but the redirect carries the same fixed code; only api_login sends the
    // configured text.
    const bool ok = form_value(form, "username") == credentials.username &&
                    form_value(form, "password") == credentials.password && !state.scenario.sso.login_error;
    return finish_interactive(state, *url, ok);
}

HttpResponse api_login(ExchangeState& state, const HttpRequest& request) {
    const auto& credentials = state.scenario.credentials;
    const std::string product = request.header("X-Application").value_or("");
    if (product.empty()) return session_answer("", product, "FAIL", "INPUT_VALIDATION_ERROR");
    const FormPairs form = decode_form(request.body);
    // The forced error comes before the credentials are compared, so it is the answer to right and
    // wrong ones alike.
    if (state.scenario.sso.login_error) return session_answer("", product, "FAIL", *state.scenario.sso.login_error);
    if (form_value(form, "username") != credentials.username || form_value(form, "password") != credentials.password)
        return session_answer("", product, "FAIL", "INVALID_USERNAME_OR_PASSWORD");
    state.session_valid = true;
    return session_answer(credentials.session, product, "SUCCESS", "");
}

}  // namespace

std::optional<HttpResponse> handle_sso(ExchangeState& state, const HttpRequest& request) {
    const std::string path = request.path();
    const std::string product = request.header("X-Application").value_or("");
    if (path == "/view/login") return view_login(state, request);
    if (path == "/api/login") return api_login(state, request);
    if (path == "/api/keepAlive") {
        if (!session_ok(state, request)) return session_answer("", product, "FAIL", "NO_SESSION");
        return session_answer(state.scenario.credentials.session, product, "SUCCESS", "");
    }
    if (path == "/api/logout") {
        if (!session_ok(state, request)) return session_answer("", product, "FAIL", "NO_SESSION");
        // Ends the session for all clients; the answer still names the token that has just stopped
        // working.
        state.session_valid = false;
        return session_answer(state.scenario.credentials.session, product, "SUCCESS", "");
    }
    return std::nullopt;
}

}  // namespace fake_exchange
