/*
 * Posts a login form to the exchange and turns the answer into a {status, body} JSON value.
 * exchange_login checks the URL and the application key, then calls the LoginPost it was given
 * until an answer is final or the attempts run out. make_login_client supplies a LoginPost that
 * prepares a new HTTPS request for every post. Sending and sleeping both come in as functions, so
 * the retry rules do not depend on how either is done.
 */
#include "session/form_login.h"

#include "net/https_request.h"
#include "session/ascii_text.h"
#include "session/login_hosts.h"
#include "session/login_url.h"

#include <curl/curl.h>
#include <glib.h>

#include <array>
#include <memory>
#include <optional>

namespace session {
namespace {

using namespace std::chrono_literals;

constexpr int kAttempts = 3;
constexpr auto kRetryWait = 400ms;
constexpr std::array<long, 5> kRetriedStatuses = {429, 500, 502, 503, 504};

bool retried(long status) {
    for (long s : kRetriedStatuses) {
        if (s == status) return true;
    }
    return false;
}

// libcurl has ignored the handle here since 7.82.
std::string escaped(const std::string& text) {
    // Escaping keeps a value inside its form field: a password "a&b" is sent as "a%26b", where a
    // bare "&" would start another field.
    char* out = curl_easy_escape(nullptr, text.c_str(), static_cast<int>(text.size()));
    std::string value = out ? out : "";
    curl_free(out);
    return value;
}

// The body as UTF-8 text, from the charset the answer declares.
std::string body_text(std::string bytes, const char* content_type) {
    std::string charset;
    if (content_type) {
        const std::string type = ascii_lower(content_type);
        if (const auto at = type.find("charset="); at != std::string::npos) {
            // In "text/html; charset=iso-8859-1" the match is at 11 and the name starts at 19.
            // With no later semicolon the count comes from npos and is far too large, and substr
            // then takes the rest of the text.
            charset = type.substr(at + 8, type.find(';', at) - at - 8);
            std::erase(charset, '"');
        }
    }
    if (!charset.empty() && charset != "utf-8" && charset != "utf8") {
        gsize written = 0;
        // An unknown charset or a failed conversion gives null; the bytes then stay as they came
        // and the step below repairs them.
        if (gchar* converted = g_convert(bytes.data(), static_cast<gssize>(bytes.size()), "UTF-8", charset.c_str(),
                                         nullptr, &written, nullptr)) {
            bytes.assign(converted, written);
            g_free(converted);
        }
    }
    // nlohmann's dump throws on invalid UTF-8 by default, so bad bytes are replaced before the
    // text goes into a JSON value.
    gchar* valid = g_utf8_make_valid(bytes.data(), static_cast<gssize>(bytes.size()));
    std::string text(valid);
    g_free(valid);
    return text;
}

class LoginClient {
public:
    explicit LoginClient(FormLoginClientSettings settings) : settings_(std::move(settings)) {}

    util::Result<LoginAnswer> post(const FormLogin& login) const {
        auto request = net::HttpsRequest::prepare(
            {.url = login.login_url,
             .headers = {{"X-Application", login.app_key},
                         {"Accept", "application/json"},
                         {"Content-Type", "application/x-www-form-urlencoded"}},
             .body = "username=" + escaped(login.username) + "&password=" + escaped(login.password),
             .connect_timeout = settings_.connect_timeout,
             .request_timeout = settings_.request_timeout,
             .idle_keep = std::nullopt,
             .tcp_keepalive = std::nullopt},
            settings_.roots);
        if (!request) return util::err(request.error());
        net::HttpsOutcome outcome = (*request)->perform();
        // Status 0 means no answer came; this error is the case exchange_login may post again for.
        if (outcome.status == 0) return util::err(outcome.error);
        // An answer came: it is final even when its body broke off, so the form is not posted again.
        if (!outcome.body && outcome.error == net::kBodyTooLarge) return LoginAnswer{outcome.status, {}, outcome.error};
        const char* content_type = nullptr;
        // The pointer belongs to the easy handle, so it is used while the request is still alive;
        // it stays null when the answer names no content type.
        curl_easy_getinfo((*request)->easy(), CURLINFO_CONTENT_TYPE, &content_type);
        return LoginAnswer{outcome.status, body_text(outcome.body.value_or(""), content_type), std::nullopt};
    }

private:
    FormLoginClientSettings settings_;
};

}  // namespace

bool login_url_admitted(std::string_view url) {
    auto parsed = parse_login_url(url);
    return parsed && parsed->scheme == "https" && is_sso_host(parsed->host);
}

util::Result<nlohmann::json> exchange_login(const FormLogin& login, const LoginPost& post,
                                            const std::function<void(std::chrono::milliseconds)>& sleep) {
    if (!login_url_admitted(login.login_url)) return util::err(std::string(kDisallowedLoginHost));
    if (auto headers = net::check_headers({{"X-Application", login.app_key}}); !headers) {
        return util::err("BLOCKED|" + headers.error());
    }
    for (int attempt = 1;; ++attempt) {
        // Answers of 503, 503 and 200 take two waits and return the 200; three of 503 return the
        // last one as status and body, not as an error. Only a third post without any answer ends
        // in "CONNECT|".
        auto answer = post(login);
        const bool last = attempt == kAttempts;
        if (!answer) {
            if (last) return util::err("CONNECT|" + answer.error());
        } else if (answer->refused) {
            return util::err("CONNECT|" + *answer->refused);
        } else if (last || !retried(answer->status)) {
            return nlohmann::json{{"status", answer->status}, {"body", std::move(answer->body)}};
        }
        sleep(kRetryWait);
    }
}

util::Result<LoginPost> make_login_client(const FormLoginClientSettings& settings) {
    if (!net::libcurl_ready()) return util::err("cannot initialise libcurl");
    // std::function needs a copyable target, so the copies share one client, which lives as long
    // as the last of them.
    auto client = std::make_shared<LoginClient>(settings);
    return LoginPost([client](const FormLogin& login) { return client->post(login); });
}

}  // namespace session
