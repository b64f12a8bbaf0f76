#pragma once

#include "shell/http/header_list.h"
#include "shell/http/request.h"
#include "util/result.h"

#include <curl/curl.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace shell::http {

struct HopLimits {
    std::chrono::milliseconds connect_timeout;
    std::chrono::milliseconds time_left;
    std::size_t max_body_bytes;
#if KELVARIN_TEST_BUILD
    const std::optional<std::string>* test_ca_pem = nullptr;
#endif
};

struct HopResponse {
    long status = 0;
    std::string status_text;
    HeaderList headers;
    std::string body;
};

// One request and its response on one easy handle; redirects are not followed here. The
// caller drives the handle on a multi handle and hands its result to finish().
class Hop {
public:
    static util::Result<std::unique_ptr<Hop>> create(const OutgoingRequest& request, const HopLimits& limits,
                                                     CURLSH* share);
    ~Hop();
    Hop(const Hop&) = delete;
    Hop& operator=(const Hop&) = delete;

    CURL* easy() const { return easy_; }
    // Errors name the host and curl's reason, never the request's headers or body.
    util::Result<HopResponse> finish(CURLcode code);

private:
    Hop(std::string host, std::size_t max_body_bytes) : host_(std::move(host)), max_body_bytes_(max_body_bytes) {}
    bool configure(const OutgoingRequest& request, const HopLimits& limits, CURLSH* share);
    static std::size_t on_body(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t on_header(char* data, std::size_t size, std::size_t count, void* self);

    std::string host_;
    std::size_t max_body_bytes_;
    CURL* easy_ = nullptr;
    curl_slist* header_lines_ = nullptr;
    HopResponse response_;
    bool body_too_large_ = false;
    char error_[CURL_ERROR_SIZE] = {};
};

}  // namespace shell::http
