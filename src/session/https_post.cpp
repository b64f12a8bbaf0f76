/*
 * Sets the curl options for one session POST and gathers the answer's bytes in the caller's
 * string.
 */
#include "session/https_post.h"

namespace session {
namespace {

std::size_t collect(char* data, std::size_t size, std::size_t count, void* into) {
    // curl treats any count other than the one it passed as a write error and ends the transfer,
    // so the full size is returned.
    static_cast<std::string*>(into)->append(data, size * count);
    return size * count;
}

}  // namespace

void set_https_post(CURL* easy, const HttpsPost& post, std::string& answer, char* error) {
    curl_easy_setopt(easy, CURLOPT_URL, post.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // curl keeps this pointer without copying the body, and the size is given because a
    // string_view need not end in a null byte.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, post.body.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(post.body.size()));
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, post.headers);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(post.connect_timeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(post.request_timeout.count()));
    // Keeps curl from using signals for its timeouts, which does not work well in a program with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &answer);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error);
#if KELVARIN_TEST_BUILD
    if (post.test_ca_pem) {
        // CURL_BLOB_COPY makes curl take its own copy, so the local blob may go out of scope
        // before the transfer.
        curl_blob roots{const_cast<char*>(post.test_ca_pem->data()), post.test_ca_pem->size(), CURL_BLOB_COPY};
        curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &roots);
    }
#endif
}

}  // namespace session
