#pragma once

#include "util/result.h"

#include <curl/curl.h>

#include <array>
#include <memory>
#include <mutex>

namespace shell::http {

// DNS answers and TLS sessions shared by every transfer on every worker. Connections are not
// shared here: libcurl does not support a connection cache used by concurrent threads, so each
// worker keeps its own.
class CurlShare {
public:
    static util::Result<std::unique_ptr<CurlShare>> create();
    ~CurlShare();
    CurlShare(const CurlShare&) = delete;
    CurlShare& operator=(const CurlShare&) = delete;

    CURLSH* handle() const { return share_; }

private:
    CurlShare() = default;
    static void lock(CURL* easy, curl_lock_data data, curl_lock_access access, void* self);
    static void unlock(CURL* easy, curl_lock_data data, void* self);

    CURLSH* share_ = nullptr;
    std::array<std::mutex, CURL_LOCK_DATA_LAST> locks_;
};

}  // namespace shell::http
