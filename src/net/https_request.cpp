/*
 * Carries out one libcurl transfer and collects its answer through callbacks. A request is
 * prepared, then either run by perform or driven by the caller through its handle, with the result
 * code passed to finish. The callbacks receive the object's own address and record sends, headers
 * and body in it, so it must stay alive until the transfer ends. The result is meant to be taken
 * once, because finish moves the body out.
 */
#include "net/https_request.h"

#include <openssl/ssl.h>

#include <cstring>

namespace net {
namespace {

// curl_easy_setopt is variadic and converts nothing, so Value must be exactly the type the option
// expects. This is why numbers are passed as 0L or cast to long.
template <class Value>
bool set(CURL* easy, CURLoption option, Value value) {
    return curl_easy_setopt(easy, option, value) == CURLE_OK;
}

}  // namespace

// A whole number of MiB is shown as such: 16777216 gives "16 MiB", while 1500 gives "1500 bytes".
std::string body_too_large_text(std::size_t max_body_bytes) {
    if (max_body_bytes % (1024 * 1024) == 0) {
        return "the answer is larger than " + std::to_string(max_body_bytes / (1024 * 1024)) + " MiB";
    }
    return "the answer is larger than " + std::to_string(max_body_bytes) + " bytes";
}

bool libcurl_ready() {
    // A function-local static is initialised once even when threads race here, and a failure is
    // remembered rather than tried again.
    static const CURLcode global = curl_global_init(CURL_GLOBAL_DEFAULT);
    return global == CURLE_OK;
}

util::Result<std::unique_ptr<HttpsRequest>> HttpsRequest::prepare(HttpsPost post, const RootCertificates& roots,
                                                                  CURL* easy) {
    if (auto checked = check_headers(post.headers); !checked) return util::err(checked.error());
    if (!libcurl_ready()) return util::err("cannot initialise libcurl");
    // Recorded before the handle is created; afterwards the pointer is set in both cases and could
    // no longer tell who must clean it up.
    const bool owns_easy = easy == nullptr;
    if (owns_easy) easy = curl_easy_init();
    if (!easy) return util::err("cannot create a libcurl handle");
    // From here the destructor looks after the handle and the header list, also when configure
    // fails halfway.
    std::unique_ptr<HttpsRequest> request(new HttpsRequest(std::move(post), roots, easy, owns_easy));
    if (!request->configure()) return util::err("cannot prepare the request");
    return request;
}

HttpsRequest::HttpsRequest(HttpsPost post, const RootCertificates& roots, CURL* easy, bool owns_easy)
    : post_(std::move(post)), roots_(roots), easy_(easy), owns_easy_(owns_easy) {}

HttpsRequest::~HttpsRequest() {
    if (owns_easy_) {
        curl_easy_cleanup(easy_);
    } else {
        // The caller's handle keeps its connections, not this request's buffers and callbacks.
        curl_easy_reset(easy_);
    }
    // Freed last, because until the cleanup or reset above the handle still points at this list.
    curl_slist_free_all(headers_);
}

bool HttpsRequest::configure() {
    // A caller's handle may still carry the options of its previous request; a reset clears those
    // but keeps live connections.
    curl_easy_reset(easy_);
    for (const auto& [name, value] : post_.headers) {
        // On failure curl_slist_append returns null and leaves the old list alone. Assigning only
        // a non-null result keeps that list reachable for the destructor.
        curl_slist* grown = curl_slist_append(headers_, (name + ": " + value).c_str());
        if (!grown) return false;
        headers_ = grown;
    }
    // "Expect:" keeps libcurl from holding large bodies back for a 100-continue.
    if (curl_slist* grown = curl_slist_append(headers_, "Expect:")) {
        headers_ = grown;
    } else {
        return false;
    }
    CURL* e = easy_;
    // The chain stops at the first option libcurl refuses. The header list, the error buffer and
    // the callback pointers are not copied, so they live in this object. A zero connect timeout
    // means libcurl's default, and a zero request timeout means no limit.
    bool ok = set(e, CURLOPT_URL, post_.url.c_str()) && set(e, CURLOPT_PROTOCOLS_STR, "https") &&
              set(e, CURLOPT_FOLLOWLOCATION, 0L) &&
              // An empty proxy turns off the proxy variables of the environment.
              set(e, CURLOPT_PROXY, "") && set(e, CURLOPT_NOPROXY, "*") &&
              // Nothing from the system's store: the context gets `roots` alone.
              set(e, CURLOPT_CAINFO, static_cast<const char*>(nullptr)) &&
              set(e, CURLOPT_CAPATH, static_cast<const char*>(nullptr)) &&
              set(e, CURLOPT_SSL_CTX_FUNCTION, &HttpsRequest::on_tls_context) && set(e, CURLOPT_SSL_CTX_DATA, this) &&
              set(e, CURLOPT_HTTPHEADER, headers_) &&
              set(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(post_.connect_timeout.count())) &&
              set(e, CURLOPT_TIMEOUT_MS, static_cast<long>(post_.request_timeout.count())) &&
              set(e, CURLOPT_NOSIGNAL, 1L) && set(e, CURLOPT_ERRORBUFFER, error_) &&
              set(e, CURLOPT_PREREQFUNCTION, &HttpsRequest::on_send_start) && set(e, CURLOPT_PREREQDATA, this) &&
              set(e, CURLOPT_HEADERFUNCTION, &HttpsRequest::on_header) && set(e, CURLOPT_HEADERDATA, this) &&
              set(e, CURLOPT_WRITEFUNCTION, &HttpsRequest::on_body) && set(e, CURLOPT_WRITEDATA, this);
    if (ok && post_.get) {
        ok = set(e, CURLOPT_HTTPGET, 1L);
    } else if (ok) {
        // libcurl keeps only a pointer to the body, which post_ holds unchanged for the request's
        // lifetime. The explicit size lets the body contain zero bytes, where libcurl would
        // otherwise stop at the first one.
        ok = set(e, CURLOPT_POST, 1L) && set(e, CURLOPT_POSTFIELDS, post_.body.data()) &&
             set(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(post_.body.size()));
    }
    if (ok && post_.http_1_1) ok = set(e, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    if (ok && post_.idle_keep) ok = set(e, CURLOPT_MAXAGE_CONN, static_cast<long>(post_.idle_keep->count()));
    if (ok && post_.tcp_keepalive) {
        const long seconds = static_cast<long>(post_.tcp_keepalive->count());
        ok = set(e, CURLOPT_TCP_KEEPALIVE, 1L) && set(e, CURLOPT_TCP_KEEPIDLE, seconds) &&
             set(e, CURLOPT_TCP_KEEPINTVL, seconds);
    }
    return ok;
}

CURLcode HttpsRequest::on_tls_context(CURL*, void* context, void* self) {
    const auto& request = *static_cast<HttpsRequest*>(self);
    // Any code but CURLE_OK ends the connection attempt, so no handshake goes on without the full
    // set of roots.
    return request.roots_.install(static_cast<SSL_CTX*>(context)) ? CURLE_OK : CURLE_SSL_CACERT_BADFILE;
}

int HttpsRequest::on_send_start(void* self, char*, char*, int, int) {
    auto& request = *static_cast<HttpsRequest*>(self);
    // Called just before the request goes out, on a new or a reused connection alike.
    ++request.sends_started_;
    // With single_send the first call counts 1 and passes, the second counts 2 and is aborted. The
    // refused send stays in the count, and error_text relies on that to recognise it.
    return request.post_.single_send && request.sends_started_ > 1 ? CURL_PREREQFUNC_ABORT : CURL_PREREQFUNC_OK;
}

std::size_t HttpsRequest::on_header(char* data, std::size_t size, std::size_t count, void* self) {
    auto& request = *static_cast<HttpsRequest*>(self);
    const std::size_t length = size * count;
    // A header block ends with a line holding just "\r\n" or "\n". Interim answers such as 100 end
    // the same way, so the status must be at least 200 before the answer counts as started.
    if (length <= 2 && (length == 0 || data[0] == '\r' || data[0] == '\n')) {
        long status = 0;
        curl_easy_getinfo(request.easy_, CURLINFO_RESPONSE_CODE, &status);
        if (status >= 200) request.answer_started_ = true;
    }
    return length;
}

std::size_t HttpsRequest::on_body(char* data, std::size_t size, std::size_t count, void* self) {
    auto& request = *static_cast<HttpsRequest*>(self);
    const std::size_t length = size * count;
    // The body held never exceeds the limit, so the subtraction cannot wrap. With a limit of 10
    // and 8 bytes held, a chunk of 2 fits and one of 3 is refused.
    if (length > request.post_.max_body_bytes - request.body_in_.size()) {
        // Anything but `length` ends the transfer.
        request.body_too_large_ = true;
        return 0;
    }
    request.body_in_.append(data, length);
    return length;
}

std::string HttpsRequest::error_text(CURLcode code) const {
    // The two refusals made by our own callbacks come first, since libcurl knows them only as an
    // aborted callback or a failed write. After them its detailed message is preferred to the
    // general text for the code.
    if (post_.single_send && sends_started_ > 1) return std::string(kResendRefused);
    if (body_too_large_) return body_too_large_text(post_.max_body_bytes);
    if (std::strlen(error_) > 0) return error_;
    return curl_easy_strerror(code);
}

HttpsOutcome HttpsRequest::finish(CURLcode code) {
    HttpsOutcome outcome;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &outcome.status);
    outcome.answer_started = answer_started_;
    outcome.sends_started = sends_started_;
    // Only a completed transfer hands over its body: an empty answer gives an empty string, while
    // a broken one gives no body, even if some of it had arrived.
    if (code == CURLE_OK) {
        outcome.body = std::move(body_in_);
        return outcome;
    }
    outcome.error = error_text(code);
    outcome.library_error = curl_easy_strerror(code);
    return outcome;
}

HttpsOutcome HttpsRequest::perform() { return finish(curl_easy_perform(easy_)); }

}  // namespace net
