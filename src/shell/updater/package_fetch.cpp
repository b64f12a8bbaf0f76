/*
 * Performs a blocking HTTP GET with libcurl and returns the body as a string held in memory.
 * fetch_url sets up the handle and runs it; during curl_easy_perform libcurl calls on_body and
 * on_progress on the same thread, and both reach the shared Transfer through their user pointer.
 * on_body enforces the size limit and feeds the caller's FetchWatch, while on_progress polls its
 * stop flag. Afterwards fetch_url looks at the flag left by on_body before it looks at libcurl's
 * own code.
 */
#include "shell/updater/package_fetch.h"

#include <curl/curl.h>

#include <memory>

namespace shell::updater {
namespace {

#if KELVARIN_TEST_BUILD
constexpr const char* kProtocols = "http,https";
#else
constexpr const char* kProtocols = "https";
#endif
constexpr long kMaxRedirects = 5;
constexpr long kConnectTimeoutSeconds = 30;
// A transfer that moves less than a byte a second for a minute has stalled.
constexpr long kStallSeconds = 60;

struct Transfer {
    CURL* easy = nullptr;
    const FetchWatch* watch = nullptr;
    std::uint64_t max_bytes = 0;
    std::string body;
    bool started = false;
    bool too_large = false;

    // Called on the first body piece, when the headers are in, and again after success, so that an
    // empty body is announced too. A length still at -1 means the server gave none and is passed
    // on as nullopt.
    void announce() {
        if (started) return;
        started = true;
        curl_off_t length = -1;
        curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        if (watch->started) {
            watch->started(length >= 0 ? std::optional<std::uint64_t>(static_cast<std::uint64_t>(length)) : std::nullopt);
        }
    }
};

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t length = size * count;
    // Checked before the append, so the body never outgrows the limit: with 8 bytes held and a
    // limit of 10, a piece of 3 is refused whole.
    if (transfer->body.size() + length > transfer->max_bytes) {
        transfer->too_large = true;
        // Taking fewer bytes than offered makes libcurl abort with a write error, which fetch_url
        // replaces with the clearer size message.
        return 0;
    }
    transfer->announce();
    transfer->body.append(data, length);
    if (transfer->watch->chunk) transfer->watch->chunk(length);
    return length;
}

int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* transfer = static_cast<Transfer*>(user);
    // A non-zero answer ends the transfer with CURLE_ABORTED_BY_CALLBACK.
    return transfer->watch->stop && transfer->watch->stop->load() ? 1 : 0;
}

}  // namespace

util::Result<std::string> fetch_url(const std::string& url, std::uint64_t max_bytes, const FetchWatch& watch) {
    // The static runs the global setup once, even if two threads get here together; a failure is
    // remembered and answered to later calls.
    static const CURLcode global = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (global != CURLE_OK) return util::err("cannot initialise libcurl");
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(curl_easy_init(), curl_easy_cleanup);
    if (!easy) return util::err("cannot create a libcurl handle");
    Transfer transfer{easy.get(), &watch, max_bytes, {}, false, false};
    curl_easy_setopt(easy.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy.get(), CURLOPT_PROTOCOLS_STR, kProtocols);
    // Redirects are held to the same schemes as the first request.
    curl_easy_setopt(easy.get(), CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(easy.get(), CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy.get(), CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy.get(), CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(easy.get(), CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy.get(), CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    // Without this, libcurl may use signals for timeouts, which does not suit a program with
    // several threads.
    curl_easy_setopt(easy.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, on_body);
    curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy.get(), CURLOPT_XFERINFOFUNCTION, on_progress);
    curl_easy_setopt(easy.get(), CURLOPT_XFERINFODATA, &transfer);
    // libcurl calls on_progress only when this is 0, so stopping depends on it.
    curl_easy_setopt(easy.get(), CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy.get(), CURLOPT_FAILONERROR, 1L);

    const CURLcode code = curl_easy_perform(easy.get());
    if (transfer.too_large) return util::err("the download from " + url + " is larger than allowed");
    if (code == CURLE_ABORTED_BY_CALLBACK) return util::err("the download was stopped");
    if (code != CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
        if (code == CURLE_HTTP_RETURNED_ERROR) return util::err("the server answered " + std::to_string(status) + " for " + url);
        return util::err("cannot fetch " + url + ": " + curl_easy_strerror(code));
    }
    transfer.announce();
    return std::move(transfer.body);
}

}  // namespace shell::updater
