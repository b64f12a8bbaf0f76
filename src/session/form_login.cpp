#include "session/form_login.h"

#include "session/ascii_text.h"
#include "session/https_post.h"
#include "session/login_hosts.h"
#include "session/login_url.h"

#include <curl/curl.h>
#include <glib.h>

#include <array>
#include <memory>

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

std::string escaped(CURL* easy, const std::string& text) {
    char* out = curl_easy_escape(easy, text.c_str(), static_cast<int>(text.size()));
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
            charset = type.substr(at + 8, type.find(';', at) - at - 8);
            std::erase(charset, '"');
        }
    }
    if (!charset.empty() && charset != "utf-8" && charset != "utf8") {
        gsize written = 0;
        if (gchar* converted = g_convert(bytes.data(), static_cast<gssize>(bytes.size()), "UTF-8", charset.c_str(),
                                         nullptr, &written, nullptr)) {
            bytes.assign(converted, written);
            g_free(converted);
        }
    }
    gchar* valid = g_utf8_make_valid(bytes.data(), static_cast<gssize>(bytes.size()));
    std::string text(valid);
    g_free(valid);
    return text;
}

struct EasyFree {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct ListFree {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

class LoginClient {
public:
    explicit LoginClient(FormLoginClientSettings settings) : settings_(std::move(settings)) {}

    util::Result<LoginAnswer> post(const FormLogin& login) const {
        std::unique_ptr<CURL, EasyFree> easy(curl_easy_init());
        if (!easy) return util::err("cannot create a libcurl handle");
        CURL* e = easy.get();
        const std::string form = "username=" + escaped(e, login.username) + "&password=" + escaped(e, login.password);
        std::unique_ptr<curl_slist, ListFree> headers;
        for (const std::string& header : {"X-Application: " + login.app_key, std::string("Accept: application/json"),
                                          std::string("Content-Type: application/x-www-form-urlencoded")}) {
            headers.reset(curl_slist_append(headers.release(), header.c_str()));
        }
        std::string body;
        char error[CURL_ERROR_SIZE] = {};
        set_https_post(e,
                       {.url = login.login_url,
                        .headers = headers.get(),
                        .body = form,
                        .connect_timeout = settings_.connect_timeout,
                        .request_timeout = settings_.request_timeout,
#if KELVARIN_TEST_BUILD
                        .test_ca_pem = settings_.test_ca_pem,
#endif
                       },
                       body, error);
        const CURLcode code = curl_easy_perform(e);
        long status = 0;
        curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
        if (status == 0) return util::err(error[0] ? std::string(error) : std::string(curl_easy_strerror(code)));
        // An answer came: it is final even when its body broke off, so the form is not posted again.
        if (code != CURLE_OK) body.clear();
        const char* content_type = nullptr;
        curl_easy_getinfo(e, CURLINFO_CONTENT_TYPE, &content_type);
        return LoginAnswer{status, body_text(std::move(body), content_type)};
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
    for (int attempt = 1;; ++attempt) {
        auto answer = post(login);
        const bool last = attempt == kAttempts;
        if (!answer) {
            if (last) return util::err("CONNECT|" + answer.error());
        } else if (last || !retried(answer->status)) {
            return nlohmann::json{{"status", answer->status}, {"body", std::move(answer->body)}};
        }
        sleep(kRetryWait);
    }
}

util::Result<LoginPost> make_login_client(const FormLoginClientSettings& settings) {
    static const CURLcode global = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (global != CURLE_OK) return util::err("cannot initialise libcurl");
    auto client = std::make_shared<LoginClient>(settings);
    return LoginPost([client](const FormLogin& login) { return client->post(login); });
}

}  // namespace session
