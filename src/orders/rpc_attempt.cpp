#include "orders/rpc_attempt.h"

#include <cstring>

namespace orders {
namespace {

constexpr const char* kResendRefused = "connection lost after the request was sent";

}  // namespace

util::Result<std::unique_ptr<RpcAttempt>> RpcAttempt::create(const RpcCall& call, const std::string& url,
                                                            const TransportSettings& settings) {
    std::unique_ptr<RpcAttempt> attempt(new RpcAttempt());
    if (!attempt->configure(call, url, settings)) return util::err("cannot prepare the request");
    return attempt;
}

RpcAttempt::~RpcAttempt() {
    if (easy_) curl_easy_cleanup(easy_);
    curl_slist_free_all(headers_);
}

bool RpcAttempt::configure(const RpcCall& call, const std::string& url, const TransportSettings& settings) {
    easy_ = curl_easy_init();
    if (!easy_) return false;
    body_out_ = call.body;
    // "Expect:" keeps libcurl from holding large bodies back for a 100-continue.
    for (const std::string& line : {"X-Application: " + call.app_key, "X-Authentication: " + call.session_token,
                                    std::string("Accept: application/json"),
                                    std::string("Content-Type: application/json"), std::string("Expect:")}) {
        curl_slist* grown = curl_slist_append(headers_, line.c_str());
        if (!grown) return false;
        headers_ = grown;
    }
    bool ok = curl_easy_setopt(easy_, CURLOPT_URL, url.c_str()) == CURLE_OK &&
              curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "https") == CURLE_OK &&
              curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK &&
              curl_easy_setopt(easy_, CURLOPT_PROXY, "") == CURLE_OK &&
              curl_easy_setopt(easy_, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1) == CURLE_OK &&
              curl_easy_setopt(easy_, CURLOPT_POST, 1L) == CURLE_OK &&
              curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, body_out_.data()) == CURLE_OK &&
              curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_out_.size())) ==
                  CURLE_OK &&
              curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_) == CURLE_OK &&
              curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings.connect_timeout.count())) ==
                  CURLE_OK &&
              curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, static_cast<long>(settings.request_timeout.count())) ==
                  CURLE_OK &&
              curl_easy_setopt(easy_, CURLOPT_MAXAGE_CONN, static_cast<long>(settings.idle_keep.count())) == CURLE_OK &&
              curl_easy_setopt(easy_, CURLOPT_TCP_KEEPALIVE, 1L) == CURLE_OK &&
              curl_easy_setopt(easy_, CURLOPT_TCP_KEEPIDLE, static_cast<long>(settings.tcp_keepalive.count())) ==
                  CURLE_OK &&
              curl_easy_setopt(easy_, CURLOPT_TCP_KEEPINTVL, static_cast<long>(settings.tcp_keepalive.count())) ==
                  CURLE_OK &&
              curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
              curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, error_) == CURLE_OK &&
              curl_easy_setopt(easy_, CURLOPT_PREREQFUNCTION, &RpcAttempt::on_send_start) == CURLE_OK &&
              curl_easy_setopt(easy_, CURLOPT_PREREQDATA, this) == CURLE_OK &&
              curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &RpcAttempt::on_header) == CURLE_OK &&
              curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this) == CURLE_OK &&
              curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &RpcAttempt::on_body) == CURLE_OK &&
              curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this) == CURLE_OK;
    if (ok && settings.ca_pem) {
        curl_blob roots{const_cast<char*>(settings.ca_pem->data()), settings.ca_pem->size(), CURL_BLOB_COPY};
        ok = curl_easy_setopt(easy_, CURLOPT_CAINFO_BLOB, &roots) == CURLE_OK;
    }
    return ok;
}

int RpcAttempt::on_send_start(void* self, char*, char*, int, int) {
    auto& attempt = *static_cast<RpcAttempt*>(self);
    // Called just before the request goes out, on a new or a reused connection alike.
    return ++attempt.sends_started_ == 1 ? CURL_PREREQFUNC_OK : CURL_PREREQFUNC_ABORT;
}

std::size_t RpcAttempt::on_header(char* data, std::size_t size, std::size_t count, void* self) {
    auto& attempt = *static_cast<RpcAttempt*>(self);
    const std::size_t length = size * count;
    if (length <= 2 && (length == 0 || data[0] == '\r' || data[0] == '\n')) {
        long status = 0;
        curl_easy_getinfo(attempt.easy_, CURLINFO_RESPONSE_CODE, &status);
        if (status >= 200) attempt.answer_started_ = true;
    }
    return length;
}

std::size_t RpcAttempt::on_body(char* data, std::size_t size, std::size_t count, void* self) {
    static_cast<RpcAttempt*>(self)->body_in_.append(data, size * count);
    return size * count;
}

std::string RpcAttempt::error_text(CURLcode code) const {
    if (sends_started_ > 1) return kResendRefused;
    if (std::strlen(error_) > 0) return error_;
    return curl_easy_strerror(code);
}

AttemptOutcome RpcAttempt::finish(CURLcode code) {
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    if (code == CURLE_OK) return Answered{status, std::move(body_in_)};
    if (answer_started_) {
        if (status >= 200 && status <= 299) return BodyUnreadable{error_text(code)};
        return Answered{status, {}};
    }
    if (sends_started_ == 0) return ConnectFailed{error_text(code)};
    return SendFailed{error_text(code)};
}

}  // namespace orders
