#pragma once

#include "shell/http/curl_share.h"
#include "shell/http/request_table.h"
#include "shell/http/url_scope.h"
#include "shell/http/worker.h"
#include "util/result.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace shell {

using Json = nlohmann::json;

struct HttpLimits {
    std::chrono::milliseconds connect_timeout{30'000};  // unless the page sets connectTimeout
    std::chrono::milliseconds request_timeout{120'000};  // the whole request, redirects included
    std::size_t max_body_bytes = 64 * 1024 * 1024;
    std::chrono::milliseconds retention{5 * 60'000};     // pending requests and unread bodies
#if KELVARIN_TEST_BUILD
    // The fake exchange's CA instead of the system roots.
    std::optional<std::string> test_ca_pem;
#endif
};

// Pages' HTTP requests, sent natively so cross-origin calls work, only to URLs on the
// allow-list. A request is prepared (fetch), sent (fetch_send), and its body read once
// (fetch_read_body). Thread-safe; answers come on worker threads.
class HttpPlugin {
public:
    using SendDone = std::function<void(util::Result<Json>)>;
    using BodyDone = std::function<void(util::Result<std::string>)>;

    static util::Result<std::unique_ptr<HttpPlugin>> create(const std::vector<std::string>& allow_list,
                                                            std::size_t worker_count, HttpLimits limits = {});
    // Cancels everything in flight and joins the workers.
    ~HttpPlugin();
    HttpPlugin(const HttpPlugin&) = delete;
    HttpPlugin& operator=(const HttpPlugin&) = delete;

    // client_config: {method, url, headers: [[name, value], ...], connectTimeout (ms),
    // maxRedirections}. Refuses URLs off the list without sending anything; answers the id.
    util::Result<std::uint64_t> fetch(const Json& client_config, std::optional<std::string> body);
    // Answers {status, statusText, url, headers: [[name, value], ...], rid} on a worker thread;
    // errors for an unknown id come at once, on the calling thread.
    void fetch_send(std::uint64_t rid, SendDone done);
    // The whole body, as raw bytes, once; answers at once on the calling thread.
    void fetch_read_body(std::uint64_t rid, BodyDone done);
    util::Result<util::Unit> fetch_cancel(std::uint64_t rid);
    util::Result<util::Unit> fetch_cancel_body(std::uint64_t rid);

private:
    HttpPlugin(http::UrlScope scope, HttpLimits limits, std::unique_ptr<http::CurlShare> share);
    http::Worker& worker_for(const http::ParsedUrl& url);

    const HttpLimits limits_;
    const http::UrlScope scope_;
    std::unique_ptr<http::CurlShare> share_;
    http::RequestTable table_;
    std::vector<std::unique_ptr<http::Worker>> workers_;
};

}  // namespace shell
