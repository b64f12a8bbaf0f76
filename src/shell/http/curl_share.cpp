/*
 * Sets up one libcurl share handle together with the locking that lets several threads use it.
 * libcurl calls lock and unlock around its use of the shared data and passes the object back to
 * them as user data.
 */
#include "shell/http/curl_share.h"

namespace shell::http {

util::Result<std::unique_ptr<CurlShare>> CurlShare::create() {
    // Thread-safe in this libcurl; done once, before the first handle exists.
    static const CURLcode global = curl_global_init(CURL_GLOBAL_DEFAULT);
    // The result is static, so a failed start makes every later create() fail as well.
    if (global != CURLE_OK) return util::err(std::string("cannot start libcurl: ") + curl_easy_strerror(global));

    // libcurl keeps this object's address as user data, so the object lives on the heap and only
    // the pointer moves on return. On an error return the destructor frees the handle.
    std::unique_ptr<CurlShare> share(new CurlShare());
    share->share_ = curl_share_init();
    if (!share->share_) return util::err("cannot create the libcurl share handle");
    const bool ok = curl_share_setopt(share->share_, CURLSHOPT_LOCKFUNC, &CurlShare::lock) == CURLSHE_OK &&
                    curl_share_setopt(share->share_, CURLSHOPT_UNLOCKFUNC, &CurlShare::unlock) == CURLSHE_OK &&
                    curl_share_setopt(share->share_, CURLSHOPT_USERDATA, share.get()) == CURLSHE_OK &&
                    curl_share_setopt(share->share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS) == CURLSHE_OK &&
                    curl_share_setopt(share->share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION) == CURLSHE_OK;
    if (!ok) return util::err("cannot configure the libcurl share handle");
    return share;
}

CurlShare::~CurlShare() {
    // libcurl will not free a share that a transfer still uses, so the easy handles have to go
    // first.
    if (share_) curl_share_cleanup(share_);
}

void CurlShare::lock(CURL*, curl_lock_data data, curl_lock_access, void* self) {
    // Each kind of data has its own mutex, so a DNS lookup does not wait for a TLS session.
    static_cast<CurlShare*>(self)->locks_[data].lock();
}

void CurlShare::unlock(CURL*, curl_lock_data data, void* self) { static_cast<CurlShare*>(self)->locks_[data].unlock(); }

}  // namespace shell::http
