#pragma once

#include "net/header_check.h"
#include "net/root_certificates.h"
#include "util/result.h"

#include <curl/curl.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace net {

// The largest answer body an exchange client reads; a longer one is refused.
inline constexpr std::size_t kMaxBodyBytes = 16 * 1024 * 1024;
inline constexpr std::string_view kBodyTooLarge = "the answer is larger than 16 MiB";
// A second send of a request that must reach the exchange at most once.
inline constexpr std::string_view kResendRefused = "connection lost after the request was sent";

struct HttpsPost {
    std::string url;
    HeaderPairs headers;
    std::string body;  // sent byte for byte
    std::chrono::milliseconds connect_timeout{0};
    std::chrono::milliseconds request_timeout{0};
    // A pooled client's: how long an idle connection is kept, and the TCP keep-alive interval.
    std::optional<std::chrono::seconds> idle_keep;
    std::optional<std::chrono::seconds> tcp_keepalive;
    // HTTP/1.1 only, instead of whatever the server offers.
    bool http_1_1 = false;
    // A GET without a body instead of the POST.
    bool get = false;
    // Answers longer than this are refused.
    std::size_t max_body_bytes = kMaxBodyBytes;
    // libcurl silently sends a request again on a fresh connection when a reused one dies
    // before answering; a call that must reach the exchange at most once refuses that send.
    bool single_send = false;
};

struct HttpsOutcome {
    long status = 0;              // of the final answer; 0 when none came
    bool answer_started = false;  // a final status line and its headers arrived
    int sends_started = 0;        // 0: nothing of the request left this process
    std::optional<std::string> body{};  // none unless it was read to its end
    std::string error{};              // empty on success: what failed, one line
    std::string library_error{};      // libcurl's text for its result code; empty on success
};

// libcurl's process-wide set-up, done once; false when it failed.
bool libcurl_ready();

// The refusal text of an answer longer than `max_body_bytes`.
std::string body_too_large_text(std::size_t max_body_bytes);

// One HTTPS POST (or GET) to the exchange, made the way every exchange client makes it: https only; no
// redirect followed (credentials and tokens must never be posted elsewhere); no proxy, whatever
// the environment says; only `roots` trusted; every header checked; the body capped.
class HttpsRequest {
public:
    // Refuses a bad header before any handle is touched. `easy`, when given, is a handle the
    // caller keeps for its connections (reset here); otherwise the request makes its own.
    // `roots` must outlive the request.
    static util::Result<std::unique_ptr<HttpsRequest>> prepare(HttpsPost post, const RootCertificates& roots,
                                                               CURL* easy = nullptr);
    ~HttpsRequest();
    HttpsRequest(const HttpsRequest&) = delete;
    HttpsRequest& operator=(const HttpsRequest&) = delete;

    // For a multi handle to drive.
    CURL* easy() const { return easy_; }
    // What the transfer came to, once libcurl ended it with `code`.
    HttpsOutcome finish(CURLcode code);
    // Runs the transfer on the calling thread.
    HttpsOutcome perform();

private:
    HttpsRequest(HttpsPost post, const RootCertificates& roots, CURL* easy, bool owns_easy);
    bool configure();
    std::string error_text(CURLcode code) const;
    static CURLcode on_tls_context(CURL*, void* context, void* self);
    static int on_send_start(void* self, char*, char*, int, int);
    static std::size_t on_header(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t on_body(char* data, std::size_t size, std::size_t count, void* self);

    const HttpsPost post_;
    const RootCertificates& roots_;
    CURL* easy_;
    const bool owns_easy_;
    curl_slist* headers_ = nullptr;
    std::string body_in_;
    bool body_too_large_ = false;
    int sends_started_ = 0;
    bool answer_started_ = false;
    char error_[CURL_ERROR_SIZE] = {};
};

}  // namespace net
