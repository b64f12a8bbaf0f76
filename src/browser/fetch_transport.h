#pragma once

#include "browser/fetch_attempts.h"
#include "net/https_request.h"
#include "net/root_certificates.h"
#include "shell/invocation.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace browser {

// How a fetch command reaches its hosts. Production takes the process's exchange roots and
// the compiled-in hosts; tests pass the fake exchange's CA and short waits.
struct FetchSettings {
    std::shared_ptr<const net::RootCertificates> roots;  // null: the client cannot be built
    std::vector<std::string> domains;                    // a host or any of its subdomains
    std::vector<std::string> exact_hosts;                // this host only
    std::chrono::milliseconds request_timeout = kRequestTimeout;
    std::chrono::milliseconds retry_wait = kRetryWait;
    std::size_t max_body_bytes = net::kMaxBodyBytes;
};

// The process's exchange roots, or null when they could not be read.
std::shared_ptr<const net::RootCertificates> process_roots();

// Sends `post` (to an admitted URL) with the fetch retry scheme and answers `reply` with the
// JSON or the failure text. The sends run on the blocking pool; the wait between them holds no
// thread.
void fetch_json(net::HttpsPost post, const FetchSettings& settings, const shell::Reply& reply);

}  // namespace browser
