/*
 * Connects the retry scheme to the real network and timer. fetch_json rejects at once what no
 * retry could cure, then fills AttemptSeams with a blocking-pool send and a timer wait, and turns
 * the final result into a reply.
 */
#include "browser/fetch_transport.h"

#include "core/async_runtime.h"
#include "net/exchange_roots.h"

#include <asio/steady_timer.hpp>

namespace browser {
namespace {

// A request that cannot be prepared becomes an outcome carrying the error, so judge_attempt sees
// one type for both cases.
net::HttpsOutcome send_once(const net::HttpsPost& post, const net::RootCertificates& roots) {
    auto request = net::HttpsRequest::prepare(post, roots);
    if (!request) {
        net::HttpsOutcome unsent;
        unsent.error = request.error();
        return unsent;
    }
    return (*request)->perform();
}

void after(std::chrono::milliseconds wait, std::function<void()> then) {
    // The handler holds the timer, because destroying a steady_timer cancels its wait. The error
    // code is ignored, so the next step runs even after a cancelled wait.
    auto timer = std::make_shared<asio::steady_timer>(core::async_runtime().context(), wait);
    timer->async_wait([timer, then = std::move(then)](const std::error_code&) { then(); });
}

}  // namespace

std::shared_ptr<const net::RootCertificates> process_roots() {
    const auto& roots = net::exchange_roots();
    if (!roots) return nullptr;
    return std::make_shared<const net::RootCertificates>(*roots);
}

void fetch_json(net::HttpsPost post, const FetchSettings& settings, const shell::Reply& reply) {
    // These rejections carry no "attempt N" prefix. The roots must be checked here because the
    // send dereferences them.
    if (!settings.roots) return reply.reject("client build: no trusted roots");
    if (!net::libcurl_ready()) return reply.reject("client build: cannot initialise libcurl");
    if (auto checked = net::check_headers(post.headers); !checked) return reply.reject("client build: " + checked.error());
    post.request_timeout = settings.request_timeout;
    post.max_body_bytes = settings.max_body_bytes;
    // Both attempts read this one immutable post. The lambdas hold their own shared pointers,
    // since they can outlive the caller's settings reference.
    auto shared_post = std::make_shared<const net::HttpsPost>(std::move(post));
    AttemptSeams seams{
        .send =
            [shared_post, roots = settings.roots](std::function<void(net::HttpsOutcome)> then) {
                core::async_runtime().spawn_blocking(
                    [shared_post, roots, then = std::move(then)] { then(send_once(*shared_post, *roots)); });
            },
        .after = after,
        .retry_wait = settings.retry_wait,
    };
    run_json_attempts(std::move(seams), [reply](util::Result<nlohmann::json> result) {
        if (result) return reply.resolve(*result);
        reply.reject(result.error());
    });
}

}  // namespace browser
