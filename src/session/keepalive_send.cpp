/*
 * Sends one keep-alive request from the native side and feeds its outcome back into the shared
 * keep-alive state. The caller's recipe goes to the process's one client, whose post gives back
 * either a status with the body or an error text. The outcome then ends the claim that
 * check_takeover set, and is logged. A client that could not be built takes the same path as a
 * request that got no answer, so the state hears of both.
 */
#include "session/keepalive_send.h"

#include "config/test_exchange.h"
#include "session/https_post.h"
#include "stream/connection_log.h"

#include <curl/curl.h>
#include <nlohmann/json.hpp>

namespace session::keepalive_native {
namespace {

std::string status_word(const std::optional<std::string>& body) {
    if (!body) return "unread";
    // Exceptions are off, so text that is not JSON gives a discarded value, which is no object and
    // ends as "unparsed".
    const auto parsed = nlohmann::json::parse(*body, nullptr, false);
    if (parsed.is_object() && parsed.contains("status") && parsed["status"].is_string()) {
        return parsed["status"].get<std::string>();
    }
    return "unparsed";
}

KeepAliveClient* process_client() {
    // Built once, on first use. A failed build stays null for the rest of the process, and each
    // later send then records a failure.
    static const std::shared_ptr<KeepAliveClient> KEEPALIVE_CLIENT = [] {
        KeepAliveClientSettings settings;
#if KELVARIN_TEST_BUILD
        settings.test_ca_pem = config::test_exchange_ca_pem();
#endif
        auto client = KeepAliveClient::create(std::move(settings));
        return client ? *client : nullptr;
    }();
    return KEEPALIVE_CLIENT.get();
}

}  // namespace

util::Result<std::shared_ptr<KeepAliveClient>> KeepAliveClient::create(KeepAliveClientSettings settings) {
    // A static, so libcurl's global set-up runs once and before the first handle, however many
    // clients are made.
    static const CURLcode global = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (global != CURLE_OK) return util::err(std::string(kClientBuildFailed));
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
    CURL* e = static_cast<CURL*>(easy_);
    // Clears the options of the previous request but keeps the handle's live connections, so every
    // option has to be set again below.
    curl_easy_reset(e);
    curl_slist* headers = nullptr;
    for (const auto& [name, value] : recipe.headers) headers = curl_slist_append(headers, (name + ": " + value).c_str());
    std::string body;
    char error[CURL_ERROR_SIZE] = {};
    set_https_post(e,
                   {.url = recipe.url,
                    .headers = headers,
                    .body = "",
                    .connect_timeout = settings_.connect_timeout,
                    .request_timeout = settings_.request_timeout,
#if KELVARIN_TEST_BUILD
                    .test_ca_pem = settings_.test_ca_pem,
#endif
                   },
                   body, error);
    // A connection idle for longer than this, 90 s by default, is not reused; the next request
    // opens a new one.
    curl_easy_setopt(e, CURLOPT_MAXAGE_CONN, static_cast<long>(settings_.idle_keep.count()));
    curl_easy_setopt(e, CURLOPT_TCP_KEEPALIVE, 1L);
    curl_easy_setopt(e, CURLOPT_TCP_KEEPIDLE, static_cast<long>(settings_.tcp_keepalive.count()));
    curl_easy_setopt(e, CURLOPT_TCP_KEEPINTVL, static_cast<long>(settings_.tcp_keepalive.count()));
    const CURLcode code = curl_easy_perform(e);
    // libcurl does not copy the header list, so it may be freed only once the transfer is over.
    curl_slist_free_all(headers);
    long status = 0;
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
    // Zero means that no response code arrived. A 503 is therefore an answer, while a refused
    // connection is an error.
    if (status == 0) {
        std::vector<std::string> causes = {curl_easy_strerror(code)};
        if (error[0] && causes.front() != error) causes.emplace_back(error);
        return util::err(stream::error_chain(causes));
    }
    // An answer whose body broke off still counts as an answer.
    return KeepAliveAnswer{status, code == CURLE_OK ? std::optional(std::move(body)) : std::nullopt};
}

std::string keepalive_outcome_detail(const util::Result<KeepAliveAnswer>& outcome) {
    if (!outcome) return "reason=takeover reached=no err=" + outcome.error();
    return "reason=takeover http=" + std::to_string(outcome->status) + " status=" + status_word(outcome->body);
}

void send_native_keepalive_with(KeepAliveClient* client, const Recipe& recipe,
                                const std::function<void(std::string_view, std::string_view)>& log) {
    const auto outcome = client ? client->post(recipe) : util::Result<KeepAliveAnswer>(util::err(std::string(kClientBuildFailed)));
    // Needed on failure too: as long as the claim stands, check_takeover starts nothing until the
    // claim is 60 s old.
    with_state([&](KeepAliveState& state) { record_native_outcome(state, outcome.ok()); });
    log("keepalive-native", keepalive_outcome_detail(outcome));
}

void send_native_keepalive(const Recipe& recipe) {
    send_native_keepalive_with(process_client(), recipe, [](std::string_view event, std::string_view detail) {
        stream::log_conn_event_inner(event, detail, false);
    });
}

}  // namespace session::keepalive_native
