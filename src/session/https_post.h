#pragma once

#include <curl/curl.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace session {

struct HttpsPost {
    const std::string& url;
    curl_slist* headers;
    std::string_view body;
    std::chrono::milliseconds connect_timeout;
    std::chrono::milliseconds request_timeout;
#if KELVARIN_TEST_BUILD
    // The fake exchange's CA instead of the system roots.
    const std::optional<std::string>& test_ca_pem;
#endif
};

// What every session request shares: https only and no redirects (credentials and tokens must
// never be re-posted elsewhere), bounded times, the answer collected into `answer` and curl's
// own error text into `error` (CURL_ERROR_SIZE bytes). `post` and what it names must outlive
// the transfer.
void set_https_post(CURL* easy, const HttpsPost& post, std::string& answer, char* error);

}  // namespace session
