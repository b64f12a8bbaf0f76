/*
 * Runs a single HTTP request on a libcurl easy handle and gathers its reply. create() sets the
 * handle up; while the caller drives it, curl calls on_header() and on_body(), which fill
 * response_; finish() then turns curl's result code into that response or an error. curl holds raw
 * pointers to the Hop and its error buffer, so the object must stay at one address until the
 * transfer is over.
 */
#include "shell/http/hop.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace shell::http {
namespace {

std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") + 1 - first);
}

// Keeps a timeout between 1 and 2147483647 ms. Zero does not mean "at once" to curl: it lifts the
// limit on the whole transfer and selects the default for connecting. A remaining budget of 0 or
// -5 ms therefore becomes 1.
long clamp_ms(std::chrono::milliseconds ms) {
    return static_cast<long>(std::clamp<std::int64_t>(ms.count(), 1, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

util::Result<std::unique_ptr<Hop>> Hop::create(const OutgoingRequest& request, const HopLimits& limits,
                                               CURLSH* share) {
    std::unique_ptr<Hop> hop(new Hop(request.url.host, limits.max_body_bytes));
    hop->easy_ = curl_easy_init();
    // On failure the unique_ptr destroys the half-built Hop, which releases the handle and the
    // header lines gathered so far.
    if (!hop->easy_ || !hop->configure(request, limits, share)) {
        return util::err(request.url.host + ": cannot prepare the request");
    }
    return hop;
}

Hop::~Hop() {
    // The handle goes first because it still points at the header list, which curl does not copy.
    if (easy_) curl_easy_cleanup(easy_);
    curl_slist_free_all(header_lines_);
}

bool Hop::configure(const OutgoingRequest& request, const HopLimits& limits, CURLSH* share) {
    for (const auto& [name, value] : request.headers) {
        // "Name;" is how curl sends a header with an empty value.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        // A failed append returns null and leaves the old list intact, so header_lines_ is
        // replaced only on success; otherwise the destructor could no longer free the earlier
        // lines.
        curl_slist* grown = curl_slist_append(header_lines_, line.c_str());
        if (!grown) return false;
        header_lines_ = grown;
    }
    // curl's own additions that fetch() would not make: "Expect: 100-continue" and a form
    // Content-Type on bodies.
    std::vector<std::string> suppressed = {"Expect:"};
    if (request.body && !has_header(request.headers, "content-type")) suppressed.emplace_back("Content-Type:");
    for (const auto& line : suppressed) {
        curl_slist* grown = curl_slist_append(header_lines_, line.c_str());
        if (!grown) return false;
        header_lines_ = grown;
    }

    // With redirects off, a 3xx reply ends the transfer like any other response and the caller
    // decides what to do with it.
    bool ok = curl_easy_setopt(easy_, CURLOPT_URL, request.url.text.c_str()) == CURLE_OK &&
              curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
              curl_easy_setopt(easy_, CURLOPT_SHARE, share) == CURLE_OK &&
              curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
              // No proxy from the environment: nothing outside the program may reroute requests.
              curl_easy_setopt(easy_, CURLOPT_PROXY, "") == CURLE_OK &&
              curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK &&
              curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, clamp_ms(limits.connect_timeout)) == CURLE_OK &&
              curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, clamp_ms(limits.time_left)) == CURLE_OK &&
              curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, header_lines_) == CURLE_OK &&
              curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, error_) == CURLE_OK &&
              curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &Hop::on_body) == CURLE_OK &&
              curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this) == CURLE_OK &&
              curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &Hop::on_header) == CURLE_OK &&
              curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this) == CURLE_OK;
    // Decode compressed bodies as a browser would, unless the page negotiates encodings itself.
    if (ok && !has_header(request.headers, "accept-encoding")) {
        ok = curl_easy_setopt(easy_, CURLOPT_ACCEPT_ENCODING, "") == CURLE_OK;
    }
    if (!ok) return false;
#if KELVARIN_TEST_BUILD
    if (limits.test_ca_pem && *limits.test_ca_pem) {
        curl_blob roots{const_cast<char*>((*limits.test_ca_pem)->data()), (*limits.test_ca_pem)->size(), CURL_BLOB_COPY};
        if (curl_easy_setopt(easy_, CURLOPT_CAINFO_BLOB, &roots) != CURLE_OK) return false;
    }
#endif

    // HEAD and GET return here, before the body is looked at, so a body set on such a request is
    // not sent.
    if (request.method == "HEAD") return curl_easy_setopt(easy_, CURLOPT_NOBODY, 1L) == CURLE_OK;
    if (request.method == "GET") return curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L) == CURLE_OK;
    // Setting post fields below makes curl issue a POST; the custom method replaces just the verb,
    // so a PUT with a body goes out as PUT.
    if (request.method != "POST" &&
        curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, request.method.c_str()) != CURLE_OK) {
        return false;
    }
    // A DELETE without a body is complete at this point, while a POST without one goes on to send
    // a body of length zero.
    if (!request.body && request.method != "POST") return true;
    const char* data = request.body ? request.body->data() : "";
    const std::size_t size = request.body ? request.body->size() : 0;
    // Size first, so the copy is binary-safe.
    return curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(size)) == CURLE_OK &&
           curl_easy_setopt(easy_, CURLOPT_COPYPOSTFIELDS, data) == CURLE_OK;
}

std::size_t Hop::on_body(char* data, std::size_t size, std::size_t count, void* self) {
    auto& hop = *static_cast<Hop*>(self);
    const std::size_t bytes = size * count;
    // Returning a count other than the one delivered makes curl abort the transfer. With a limit
    // of 10 and 8 bytes held, 2 more are accepted but 3 more set the flag. Compressed bodies that
    // curl decodes are counted at their decoded size.
    if (hop.response_.body.size() + bytes > hop.max_body_bytes_) {
        hop.body_too_large_ = true;
        return 0;
    }
    hop.response_.body.append(data, bytes);
    return bytes;
}

std::size_t Hop::on_header(char* data, std::size_t size, std::size_t count, void* self) {
    auto& response = static_cast<Hop*>(self)->response_;
    const std::size_t bytes = size * count;
    std::string_view line(data, bytes);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);

    if (line.starts_with("HTTP/")) {
        // A new status line (after a 100 Continue, say) starts the headers over.
        response.headers.clear();
        // In "HTTP/1.1 200 OK" the spaces are at 8 and 12, giving "OK". A line that ends after the
        // code has no second space and gives an empty text.
        const auto code_start = line.find(' ');
        const auto text_start = code_start == line.npos ? line.npos : line.find(' ', code_start + 1);
        response.status_text = text_start == line.npos ? std::string() : std::string(trim(line.substr(text_start)));
    } else if (!line.empty() && (line.front() == ' ' || line.front() == '\t') && !response.headers.empty()) {
        // A line starting with a blank continues the previous header's value, joined to it by one
        // space.
        response.headers.back().second += ' ';
        response.headers.back().second += trim(line);
    } else if (const auto colon = line.find(':'); colon != line.npos && colon > 0) {
        response.headers.emplace_back(std::string(line.substr(0, colon)), std::string(trim(line.substr(colon + 1))));
    }
    return bytes;
}

util::Result<HopResponse> Hop::finish(CURLcode code) {
    // Checked before the code, because the abort from on_body() reaches here as a plain write
    // error that would hide the real cause.
    if (body_too_large_) return util::err("response body too large");
    if (code != CURLE_OK) return util::err(host_ + ": " + (error_[0] ? error_ : curl_easy_strerror(code)));
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &response_.status);
    // The response is moved out, so finish() can deliver it once. A 404 also arrives here as a
    // success, since curl reports failures of the transfer and not of the status.
    return std::move(response_);
}

}  // namespace shell::http
