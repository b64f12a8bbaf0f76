#pragma once

#include "net/root_certificates.h"
#include "util/result.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace session {

inline constexpr std::string_view kDisallowedLoginHost = "BLOCKED|disallowed login host";

struct FormLogin {
    std::string login_url;
    std::string app_key;
    std::string username;
    std::string password;
};

struct LoginAnswer {
    long status = 0;
    std::string body;
    // Why the body was refused (it was too large): the answer is final all the same.
    std::optional<std::string> refused{};
};

// https on one of the exchange's single-sign-on hosts.
bool login_url_admitted(std::string_view url);

// One POST of the form; the client's error text when no answer came.
using LoginPost = std::function<util::Result<LoginAnswer>(const FormLogin& login)>;

// Up to three posts, 400 ms apart, again only after no answer or a throttling or gateway
// status; the last answer of any status is {status, body}, unless its body was refused. No
// request for a URL that is not https on one of the exchange's single-sign-on hosts, nor for an
// application key that is not a header value.
util::Result<nlohmann::json> exchange_login(const FormLogin& login, const LoginPost& post,
                                            const std::function<void(std::chrono::milliseconds)>& sleep);

struct FormLoginClientSettings {
    std::chrono::milliseconds connect_timeout{4'000};
    std::chrono::milliseconds request_timeout{15'000};
    // The only roots trusted: the process's exchange roots unless a test gives its own.
    net::RootCertificates roots;
};

// A fresh client for one login call (nothing pooled or kept between calls); redirects are
// not followed, so the credentials go to the checked host only.
util::Result<LoginPost> make_login_client(const FormLoginClientSettings& settings);

}  // namespace session
