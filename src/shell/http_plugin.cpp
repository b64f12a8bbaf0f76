/*
 * Takes a page's HTTP request through separate steps that are tied together by a numeric id. fetch
 * checks the config and the URL and parks the request in the table; fetch_send takes it from
 * there, wraps it in an exchange and posts it to a worker. The worker's callback stores the body
 * under the same id, and fetch_read_body hands it over. The table is shared by the calling threads
 * and the workers, and these three calls clear expired entries from it before doing their own
 * work.
 */
#include "shell/http_plugin.h"

#include "shell/http/byte_text.h"
#include "shell/http/fetch_config.h"

namespace shell {
namespace {

using Clock = http::RequestTable::Clock;

// Headers become an array of pairs, not an object, so two headers of the same name, such as two
// Set-Cookie lines, both reach the page in their order.
Json response_json(const http::FinalResponse& response, std::uint64_t rid) {
    Json headers = Json::array();
    for (const auto& [name, value] : response.headers) {
        headers.push_back(Json::array({http::as_text(name), http::as_text(value)}));
    }
    return Json{{"status", response.status},
                {"statusText", http::as_text(response.status_text)},
                {"url", http::as_text(response.url)},
                {"headers", std::move(headers)},
                {"rid", rid}};
}

}  // namespace

util::Result<std::unique_ptr<HttpPlugin>> HttpPlugin::create(const std::vector<std::string>& allow_list,
                                                              std::size_t worker_count, HttpLimits limits) {
    // worker_for takes a hash modulo the number of workers, so an empty pool would divide by zero.
    if (worker_count == 0) return util::err("the HTTP plugin needs at least one worker");
    auto scope = http::UrlScope::create(allow_list);
    if (!scope) return util::err(scope.error());
    auto share = http::CurlShare::create();
    if (!share) return util::err(share.error());
    std::unique_ptr<HttpPlugin> plugin(new HttpPlugin(std::move(*scope), limits, std::move(*share)));
    for (std::size_t i = 0; i < worker_count; ++i) {
        auto worker = http::Worker::start();
        // Returning early destroys the half-built plugin, and its destructor ends the workers
        // already started.
        if (!worker) return util::err(worker.error());
        plugin->workers_.push_back(std::move(*worker));
    }
    return plugin;
}

HttpPlugin::HttpPlugin(http::UrlScope scope, HttpLimits limits, std::unique_ptr<http::CurlShare> share)
    : limits_(limits), scope_(std::move(scope)), share_(std::move(share)), table_(limits.retention) {}

HttpPlugin::~HttpPlugin() {
    // Cancelling comes first so that the workers need not wait for running transfers to finish.
    // They are then destroyed while table_ and share_ still exist, because callbacks and exchanges
    // use both.
    table_.cancel_all();
    workers_.clear();
}

// Requests to one origin always run on the same worker, so they share its connections.
http::Worker& HttpPlugin::worker_for(const http::ParsedUrl& url) {
    // A missing port is written as 0. The text is only a hash key and is never connected to.
    const std::string origin = url.scheme + "://" + url.host + ":" + std::to_string(url.port.value_or(0));
    return *workers_[std::hash<std::string>{}(origin) % workers_.size()];
}

util::Result<std::uint64_t> HttpPlugin::fetch(const Json& client_config, std::optional<std::string> body) {
    const auto now = Clock::now();
    table_.drop_expired(now);
    auto config = http::read_fetch_config(client_config, std::move(body));
    if (!config) return util::err(config.error());
    // The URL is checked before the table is touched, so a refused one never gets an id.
    auto url = scope_.admit(config->url);
    if (!url) return util::err(url.error());
    http::PreparedRequest request{
        http::OutgoingRequest{std::move(*url), std::move(config->method), std::move(config->headers),
                              std::move(config->body)},
        config->connect_timeout, config->max_redirections};
    return table_.add(std::move(request), now);
}

void HttpPlugin::fetch_send(std::uint64_t rid, SendDone done) {
    table_.drop_expired(Clock::now());
    auto started = table_.start(rid);
    if (!started) return done(util::err(started.error()));

    http::Worker& worker = worker_for(started->request.first.url);
    // The waker is set before the cancel handle is moved into the transfer. The reference to the
    // worker stays valid because the pool holds pointers and does not change after create.
    started->cancel->set_waker([&worker] { worker.wake(); });
    http::ExchangeLimits limits{limits_.connect_timeout, limits_.request_timeout, limits_.max_body_bytes};
#if KELVARIN_TEST_BUILD
    limits.test_ca_pem = &limits_.test_ca_pem;
#endif
    // The request is moved away here, so its URL had to be read for worker_for earlier.
    auto exchange = std::make_unique<http::Exchange>(std::move(started->request), scope_, limits, share_->handle());
    worker.post(http::Transfer{
        std::move(exchange), std::move(started->cancel),
        [this, rid, done = std::move(done)](util::Result<http::FinalResponse> response) {
            if (!response) {
                table_.forget(rid);
                return done(util::err(response.error()));
            }
            Json answer = response_json(*response, rid);
            // The body is stored before done runs, since the page may ask for it as soon as it has
            // the answer.
            table_.store_body(rid, std::move(response->body), Clock::now());
            done(std::move(answer));
        }});
}

void HttpPlugin::fetch_read_body(std::uint64_t rid, BodyDone done) {
    table_.drop_expired(Clock::now());
    done(table_.take_body(rid));
}

util::Result<util::Unit> HttpPlugin::fetch_cancel(std::uint64_t rid) { return table_.cancel(rid); }

util::Result<util::Unit> HttpPlugin::fetch_cancel_body(std::uint64_t rid) { return table_.drop_body(rid); }

}  // namespace shell
