/*
 * Fetches a runner's chart and answers with the body as text, trying twice. fetch_runner_chart
 * builds one immutable GET and starts a ChartRun, which sends on the blocking pool, judges the
 * outcome there, and either replies or sets a timer that leads back to the send.
 */
#include "charts/runner_chart_command.h"

#include "browser/fetch_transport.h"
#include "core/async_runtime.h"

#if KELVARIN_TEST_BUILD
#include "config/test_exchange.h"
#endif

#include <asio/steady_timer.hpp>

namespace charts {
namespace {

constexpr int kChartAttempts = 2;
constexpr std::string_view kChartOrigin = "https://www.betfair.com";

// Kept alive by the pool task or timer handler that holds it, so it must be created with
// make_shared. One step is pending at a time, which is why attempt needs no lock.
struct ChartRun : std::enable_shared_from_this<ChartRun> {
    std::shared_ptr<const net::HttpsPost> get;
    std::shared_ptr<const net::RootCertificates> roots;
    std::chrono::milliseconds retry_wait{};
    shell::Reply reply;
    int attempt = 0;

    explicit ChartRun(shell::Reply r) : reply(std::move(r)) {}

    void next() {
        ++attempt;
        core::async_runtime().spawn_blocking([self = shared_from_this()] { self->judge(self->send()); });
    }

    net::HttpsOutcome send() const {
        auto request = net::HttpsRequest::prepare(*get, *roots);
        if (!request) {
            net::HttpsOutcome unsent;
            unsent.error = request.error();
            return unsent;
        }
        return (*request)->perform();
    }

    void judge(const net::HttpsOutcome& outcome) {
        auto verdict = judge_chart_attempt(outcome);
        // The body goes out as a JSON string holding the text; it is not parsed here.
        if (auto* body = std::get_if<std::string>(&verdict)) return reply.resolve(shell::Json(std::move(*body)));
        auto& failed = std::get<ChartAttemptFailed>(verdict);
        // Any failure is retried whatever its status, so a 404 also costs a second send. The first
        // attempt's text is dropped.
        if (attempt >= kChartAttempts) return reply.reject(std::move(failed.text));
        auto timer = std::make_shared<asio::steady_timer>(core::async_runtime().context(), retry_wait);
        // The handler owns the timer, whose destruction would cancel the wait.
        timer->async_wait([timer, self = shared_from_this()](const std::error_code&) { self->next(); });
    }
};

}  // namespace

const ChartFetchSettings& runner_chart_settings() {
    static const ChartFetchSettings settings = [] {
        ChartFetchSettings s;
        s.origin = std::string(kChartOrigin);
        s.roots = browser::process_roots();
#if KELVARIN_TEST_BUILD
        if (auto origin = config::test_exchange_https_origin()) s.origin = std::move(*origin);
#endif
        return s;
    }();
    return settings;
}

// marketId and selectionId must be present as strings, or at() or get() throws. An optional value
// of the wrong type keeps its default: a maxPoints of 250.0 is not an integer, so 500 is used.
RunnerChartQuery runner_chart_query(const shell::Json& args) {
    RunnerChartQuery query;
    query.market_id = args.at("marketId").get<std::string>();
    query.selection_id = args.at("selectionId").get<std::string>();
    if (const auto it = args.find("handicap"); it != args.end() && it->is_number()) query.handicap = it->get<double>();
    // JSON integers arrive signed; the dispatcher has checked the range.
    if (const auto it = args.find("maxPoints"); it != args.end() && it->is_number_integer())
        query.max_points = static_cast<std::uint32_t>(it->get<std::int64_t>());
    return query;
}

void fetch_runner_chart(const shell::Json& args, const shell::Reply& reply, const ChartFetchSettings& settings) {
    // Checked before any attempt, since ChartRun dereferences the roots without looking.
    if (!settings.roots) return reply.reject("client build: no trusted roots");
    if (!net::libcurl_ready()) return reply.reject("client build: cannot initialise libcurl");
    net::HttpsPost get;
    // The target starts with a slash, so the origin must not end with one.
    get.url = settings.origin + runner_chart_target(runner_chart_query(args));
    get.headers = {{"User-Agent", std::string(kChartUserAgent)}, {"Accept", "application/json"}};
    get.get = true;
    get.request_timeout = settings.request_timeout;
    get.max_body_bytes = kMaxChartBytes;
    auto run = std::make_shared<ChartRun>(reply);
    run->get = std::make_shared<const net::HttpsPost>(std::move(get));
    run->roots = settings.roots;
    run->retry_wait = settings.retry_wait;
    run->next();
}

}  // namespace charts
