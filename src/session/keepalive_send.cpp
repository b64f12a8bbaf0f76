#include "session/keepalive_send.h"

#include "net/exchange_roots.h"
#include "net/https_request.h"
#include "stream/connection_log.h"

#include <curl/curl.h>
#include <nlohmann/json.hpp>

namespace session::keepalive_native {
namespace {

std::string status_word(const std::optional<std::string>& body) {
    if (!body) return "unread";
    const auto parsed = nlohmann::json::parse(*body, nullptr, false);
    if (parsed.is_object() && parsed.contains("status") && parsed["status"].is_string()) {
        return parsed["status"].get<std::string>();
    }
    return "unparsed";
}

KeepAliveClient* process_client() {
    static const std::shared_ptr<KeepAliveClient> KEEPALIVE_CLIENT = []() -> std::shared_ptr<KeepAliveClient> {
        const auto& roots = net::exchange_roots();
        if (!roots) return nullptr;
        auto client = KeepAliveClient::create({.roots = *roots});
        return client ? *client : nullptr;
    }();
    return KEEPALIVE_CLIENT.get();
}

}  // namespace

util::Result<std::shared_ptr<KeepAliveClient>> KeepAliveClient::create(KeepAliveClientSettings settings) {
    if (!net::libcurl_ready()) return util::err(std::string(kClientBuildFailed));
    std::shared_ptr<KeepAliveClient> client(new KeepAliveClient());
    client->settings_ = std::move(settings);
    client->easy_ = curl_easy_init();
    if (!client->easy_) return util::err(std::string(kClientBuildFailed));
    return client;
}

KeepAliveClient::~KeepAliveClient() {
    if (easy_) curl_easy_cleanup(static_cast<CURL*>(easy_));
}

util::Result<KeepAliveAnswer> KeepAliveClient::post(const Recipe& recipe) {
    std::lock_guard lock(mutex_);
    // One handle for every request keeps its connection between them.
    auto request = net::HttpsRequest::prepare({.url = recipe.url,
                                               .headers = recipe.headers,
                                               .body = "",
                                               .connect_timeout = settings_.connect_timeout,
                                               .request_timeout = settings_.request_timeout,
                                               .idle_keep = settings_.idle_keep,
                                               .tcp_keepalive = settings_.tcp_keepalive},
                                              settings_.roots, static_cast<CURL*>(easy_));
    if (!request) return util::err(request.error());
    net::HttpsOutcome outcome = (*request)->perform();
    if (outcome.status == 0) {
        std::vector<std::string> causes = {outcome.library_error};
        if (outcome.error != outcome.library_error) causes.push_back(outcome.error);
        return util::err(stream::error_chain(causes));
    }
    // An answer whose body broke off still counts as an answer.
    return KeepAliveAnswer{outcome.status, std::move(outcome.body)};
}

std::string keepalive_outcome_detail(const util::Result<KeepAliveAnswer>& outcome) {
    if (!outcome) return "reason=takeover reached=no err=" + outcome.error();
    return "reason=takeover http=" + std::to_string(outcome->status) + " status=" + status_word(outcome->body);
}

void send_native_keepalive_with(KeepAliveClient* client, const Recipe& recipe,
                                const std::function<void(std::string_view, std::string_view)>& log) {
    const auto outcome = client ? client->post(recipe) : util::Result<KeepAliveAnswer>(util::err(std::string(kClientBuildFailed)));
    with_state([&](KeepAliveState& state) { record_native_outcome(state, outcome.ok()); });
    log("keepalive-native", keepalive_outcome_detail(outcome));
}

void send_native_keepalive(const Recipe& recipe) {
    send_native_keepalive_with(process_client(), recipe, [](std::string_view event, std::string_view detail) {
        stream::log_conn_event_inner(event, detail, false);
    });
}

}  // namespace session::keepalive_native
