/*
 * Runs the browser fetch commands over real HTTPS against a fake exchange on the loopback address.
 * The fixture starts the server, points the fetch settings at its port and root certificates, and
 * turns a command's reply into an Answer that the test can read. Tests then compare two sides:
 * what the caller was told, and which requests the server recorded. Faults given to start() make
 * the server misbehave, so start() has to come before any call that uses origin or fake. The last
 * test goes through the app's dispatcher instead, to show that some windows are refused before a
 * connection is made.
 */
#include "app/dispatcher.h"
#include "browser/json_fetch_command.h"
#include "browser/market_catalogue_command.h"
#include "fake_exchange/fake_exchange.h"
#include "shell/ui_thread.h"
#include "support/command_call.h"
#include "support/fake_exchange_roots.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <optional>
#include <thread>

namespace browser {
namespace {

using namespace std::chrono_literals;
using fake_exchange::FaultKind;
using fake_exchange::FaultRule;
using shell::Json;

using Answer = test_support::CommandAnswer;

// One array holding one object, served at /feed/live and compared with the parsed answer.
const Json kLiveFeed = Json::array({{{"id", "30000001"}, {"srId", "sr:match:1"}}});

class FetchCommands : public ::testing::Test {
protected:
    // Returns void because ASSERT_TRUE can only be used in such a function. A test may call it
    // again: the new server replaces the old one, and origin and the settings are rebuilt from it.
    void start(std::vector<FaultRule> faults = {}) {
        fake_exchange::Scenario scenario;
        scenario.lifetime = 30s;
        scenario.markets = {fake_exchange::sample_market()};
        scenario.sports_data = {{"liveFeed", kLiveFeed}};
        scenario.faults = std::move(faults);
        auto started = fake_exchange::FakeExchange::start(std::move(scenario));
        ASSERT_TRUE(started.ok()) << (started.ok() ? "" : started.error());
        fake = std::move(*started);
        // The port is known only once the server runs, so the address cannot be a constant.
        origin = "https://127.0.0.1:" + std::to_string(fake->https_port());
        settings.roots = std::make_shared<const net::RootCertificates>(test_support::fake_exchange_roots(*fake));
        // Admits the literal address alone; the name localhost stays outside even though it leads
        // to the same machine.
        settings.exact_hosts = {"127.0.0.1"};
    }

    using Command = void (*)(const Json&, const shell::Reply&, const FetchSettings&);

    // The calling thread is made the UI thread first, and answer_of gets 20 s for the reply, well
    // above the time two attempts and their wait take in these tests.
    Answer run(Command command, const Json& args) {
        shell::adopt_ui_thread();
        return test_support::answer_of([&](const shell::Reply& reply) { command(args, reply, settings); }, 20s);
    }

    Answer get(const std::string& path) { return run(http_get_json, {{"url", origin + path}}); }

    // Entries in extra replace defaults of the same name and add new ones: {"marketId": "123",
    // "locale": "es"} changes the market and adds a locale. The default is an empty object and not
    // null, because update() accepts only objects.
    Json catalogue_args(Json extra = Json::object()) const {
        Json a = {{"bettingUrl", origin + "/exchange/betting/json-rpc/v1"},
                  {"appKey", "fake-app-key"},
                  {"ssoid", "fake-session-token"},
                  {"marketId", "1.200806927"}};
        a.update(extra);
        return a;
    }

    std::unique_ptr<fake_exchange::FakeExchange> fake;
    std::string origin;
    FetchSettings settings;
};

// A times of 1 spoils the first attempt only, so a retry is served normally; the tests pass -1
// where both attempts must meet the fault.
FaultRule status_fault(int status, std::string body, int times) {
    return FaultRule{.kind = FaultKind::http_status, .status = status, .body = std::move(body), .times = times};
}

TEST_F(FetchCommands, AGetAnswersTheDocumentWithOnlyAnAcceptHeader) {
    start();
    auto answer = get("/feed/live");
    ASSERT_TRUE(answer.ok) << answer.body;
    EXPECT_EQ(Json::parse(answer.body), kLiveFeed);
    const auto requests = fake->requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/feed/live");
    EXPECT_TRUE(requests[0].body.empty());
    // Names are gathered in the order received and compared as a whole, so an extra header, such
    // as a user agent, fails the test just as a missing one does.
    std::vector<std::string> names;
    for (const auto& [name, value] : requests[0].headers) {
        names.push_back(name);
        if (name == "Accept") {
            EXPECT_EQ(value, "application/json");
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Host", "Accept"}));
}

TEST_F(FetchCommands, StatusesAndBodiesGiveTheirAnswerAfterTheirAttempts) {
    struct Case {
        const char* name;
        std::vector<FaultRule> faults;
        bool ok;
        std::string answer;  // the JSON text, or the start of the failure text
        std::size_t requests;
    };
    // The request count shows whether a retry took place. A 404, a 501 and the redirect end after
    // one request, while 503, 429 and a page that is not JSON lead to a second. A failure text
    // names the last attempt made, hence "attempt 2" in the rows that fail twice.
    const Case cases[] = {
        {"not found", {status_fault(404, R"({"error":"no page"})", 1)}, false,
         R"(attempt 1 status 404: {"error":"no page"})", 1},
        {"not implemented", {status_fault(501, "", 1)}, false, "attempt 1 status 501: ", 1},
        {"unavailable, then served", {status_fault(503, "", 1)}, true, kLiveFeed.dump(), 2},
        {"too many requests twice", {status_fault(429, "slow down", -1)}, false, "attempt 2 status 429: slow down", 2},
        {"an html page", {status_fault(200, "<html><body>maintenance</body></html>", -1)}, false,
         "attempt 2 json parse: ", 2},
        {"null", {status_fault(200, "null", 1)}, true, "null", 1},
        {"a bare number", {status_fault(200, "17", 1)}, true, "17", 1},
        {"a redirect is not followed",
         {FaultRule{.kind = FaultKind::redirect, .location = "https://elsewhere.example/x", .times = 1}}, false,
         "attempt 1 status 302: ", 1},
    };
    for (const auto& c : cases) {
        // A new server for every row lets its request list start empty, so the counts do not add
        // up across rows.
        start(c.faults);
        auto answer = get("/feed/live");
        EXPECT_EQ(answer.ok, c.ok) << c.name << ": " << answer.body;
        if (c.ok) {
            // Parsing and dumping again removes differences in spacing, so the rows compare values
            // and not the exact bytes.
            EXPECT_EQ(Json::parse(answer.body).dump(), c.answer) << c.name;
        } else {
            EXPECT_TRUE(answer.body.starts_with(c.answer)) << c.name << ": " << answer.body;
        }
        EXPECT_EQ(fake->requests().size(), c.requests) << c.name;
        fake->stop();
    }
}

TEST_F(FetchCommands, ARetryWaitsHalfASecond) {
    start({status_fault(503, "", 1)});
    ASSERT_TRUE(get("/feed/live").ok);
    const auto requests = fake->requests();
    ASSERT_EQ(requests.size(), 2u);
    // The floor of 450 ms leaves 50 ms of slack under the half second.
    EXPECT_GE(requests[1].arrived - requests[0].arrived, 450ms);
}

TEST_F(FetchCommands, ARefusedHostFailsWithTheSendTextOfTheSecondAttempt) {
    start();
    // The server stops listening while origin still names its port, so both connection attempts
    // fail before a request can be recorded.
    ASSERT_TRUE(fake->set_listening(fake_exchange::Service::https, false).ok());
    auto answer = get("/feed/live");
    EXPECT_FALSE(answer.ok);
    EXPECT_TRUE(answer.body.starts_with("attempt 2 send: ")) << answer.body;
}

TEST_F(FetchCommands, ASilentHostEndsEachAttemptAtTheRequestTimeOut) {
    // The server takes the request and then stays silent, which is why both attempts still show up
    // in its list below.
    start({FaultRule{.kind = FaultKind::stall_after_request, .times = -1}});
    // Keeps the test short: two time-outs of 300 ms and one wait of half a second come to about
    // 1.1 s, far below the 20 s limit in run().
    settings.request_timeout = 300ms;
    auto answer = get("/feed/live");
    EXPECT_FALSE(answer.ok);
    EXPECT_TRUE(answer.body.starts_with("attempt 2 send: ")) << answer.body;
    EXPECT_EQ(fake->requests().size(), 2u);
}

TEST_F(FetchCommands, ABodyOverTheCapIsNotRead) {
    start();
    // Even without spaces the feed takes 39 bytes, so it is over this cap. An answer that is too
    // large counts as a failed send, and is therefore tried a second time before the text below
    // comes back.
    settings.max_body_bytes = 16;
    auto answer = get("/feed/live");
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.body, "attempt 2 send: the answer is larger than 16 bytes");
}

TEST_F(FetchCommands, OnlyHttpsToAnAdmittedHostIsFetched) {
    start();
    const std::string port = std::to_string(fake->https_port());
    // The explicit std::string wrappers give the braced list a single element type, which the
    // range loop needs. The first two addresses lead to the running server, one with the wrong
    // scheme and one with a host name that is not admitted, so a request let through by mistake
    // would appear in its list.
    for (const std::string& url : {"http://127.0.0.1:" + port + "/feed/live", "https://localhost:" + port + "/feed/live",
                                  std::string("https://feed.kelvarin.app.evil.example/live"), std::string("file:///etc/passwd"),
                                  std::string("not a url")}) {
        auto answer = run(http_get_json, {{"url", url}});
        EXPECT_FALSE(answer.ok) << url;
        EXPECT_TRUE(answer.body.starts_with(kDisallowedFetchHost)) << url << ": " << answer.body;
    }
    // The failure texts alone would not show that nothing was sent; the server's empty list does.
    EXPECT_TRUE(fake->requests().empty());
    // From here the test reads the settings the app itself uses, because the fixture replaces the
    // host list with its own. The cap is 4 * 1024 * 1024 = 4194304 bytes.
    const auto& production = json_fetch_settings();
    EXPECT_NE(std::find(production.exact_hosts.begin(), production.exact_hosts.end(), "feed.kelvarin.app"),
              production.exact_hosts.end());
    EXPECT_TRUE(production.domains.empty());
    EXPECT_EQ(production.max_body_bytes, 4u * 1024 * 1024);
}

TEST_F(FetchCommands, TheCatalogueRequestIsOneSortedBodyWithTheSessionHeaders) {
    start();
    struct Case {
        const char* name;
        Json extra;
        // The piece of the body that differs per row. It starts inside the filter object and
        // closes it, so it fits between the two fixed parts below.
        const char* locale_and_market;
    };
    // An absent and a null locale both become "en", but an empty string is sent as it is.
    const Case cases[] = {
        {"no locale", Json::object(), R"("marketIds":["1.200806927"]},"locale":"en")"},
        {"null locale", {{"locale", nullptr}}, R"("marketIds":["1.200806927"]},"locale":"en")"},
        {"empty locale", {{"locale", ""}}, R"("marketIds":["1.200806927"]},"locale":"")"},
        {"digits only", {{"marketId", "123"}, {"locale", "es"}}, R"("marketIds":["123"]},"locale":"es")"},
    };
    for (const auto& c : cases) {
        auto answer = run(fetch_market_catalogue, catalogue_args(c.extra));
        ASSERT_TRUE(answer.ok) << c.name << ": " << answer.body;
        EXPECT_TRUE(Json::parse(answer.body).contains("result")) << c.name;
    }
    const auto requests = fake->requests();
    // Must hold before the loop, which pairs request i with case i. A single retry would make five
    // requests and shift the pairs.
    ASSERT_EQ(requests.size(), 4u);
    for (std::size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i].method, "POST");
        EXPECT_EQ(requests[i].target, "/exchange/betting/json-rpc/v1");
        // The body is compared byte for byte, with the keys of each object in alphabetical order:
        // id, jsonrpc, method, params.
        EXPECT_EQ(requests[i].body,
                  std::string(R"({"id":1,"jsonrpc":"2.0","method":"SportsAPING/v1.0/listMarketCatalogue","params":{"filter":{)") +
                      cases[i].locale_and_market +
                      R"(,"marketProjection":["COMPETITION","EVENT","EVENT_TYPE","RUNNER_DESCRIPTION","RUNNER_METADATA","MARKET_DESCRIPTION","MARKET_START_TIME"],"maxResults":"1"}})")
            << cases[i].name;
        // Looking up a missing name in the map yields an empty string, so an absent header fails
        // the comparison below.
        std::map<std::string, std::string> headers(requests[i].headers.begin(), requests[i].headers.end());
        EXPECT_EQ(headers["X-Application"], "fake-app-key");
        EXPECT_EQ(headers["X-Authentication"], "fake-session-token");
        EXPECT_EQ(headers["Accept"], "application/json");
        EXPECT_EQ(headers["Content-Type"], "application/json");
    }
    // The list above is a copy taken earlier, so this fifth request does not disturb the count of
    // four.
    auto first = Json::parse(run(fetch_market_catalogue, catalogue_args()).body);
    EXPECT_EQ(first["result"][0]["marketId"], "1.200806927");
}

TEST_F(FetchCommands, TheCatalogueAnswersExchangeErrorsAndFailsOnStatuses) {
    // The fault is used up by the first call, and the calls below reach the normal behaviour of
    // the fake exchange.
    start({status_fault(401, "unauthorised", 1)});
    auto refused = run(fetch_market_catalogue, catalogue_args());
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.body, "attempt 1 status 401: unauthorised");
    EXPECT_EQ(fake->requests().size(), 1u);

    // An error that the exchange reports inside its JSON answer is not a failed fetch: the reply
    // is ok and the caller has to look for the "error" member.
    auto rpc_error = run(fetch_market_catalogue, catalogue_args({{"appKey", "wrong-key"}}));
    ASSERT_TRUE(rpc_error.ok) << rpc_error.body;
    EXPECT_EQ(Json::parse(rpc_error.body)["error"]["data"]["APINGException"]["errorCode"], "INVALID_APP_KEY");

    // A line break in the token would end the header and begin another. The command fails while it
    // sets up the client, so the text has no attempt number.
    auto bad_header = run(fetch_market_catalogue, catalogue_args({{"ssoid", "token\r\nX-Other: 1"}}));
    EXPECT_FALSE(bad_header.ok);
    EXPECT_TRUE(bad_header.body.starts_with("client build: ")) << bad_header.body;
    // The two requests are the 401 and the one with the wrong key; the call with the line break
    // added none.
    EXPECT_EQ(fake->requests().size(), 2u);
}

TEST_F(FetchCommands, TheCataloguePostsOnlyToBettingHosts) {
    start();
    const std::string port = std::to_string(fake->https_port());
    // The last address is on a host that the production settings of the JSON fetch admit, which
    // shows that the catalogue command keeps a narrower list of its own.
    for (const std::string& url : {"http://127.0.0.1:" + port + "/exchange/betting/json-rpc/v1",
                                  std::string("https://api.betfair.com.evil.example/exchange/betting/json-rpc/v1"),
                                  std::string("https://feed.kelvarin.app/live")}) {
        auto answer = run(fetch_market_catalogue, catalogue_args({{"bettingUrl", url}}));
        EXPECT_FALSE(answer.ok) << url;
        EXPECT_EQ(answer.body, "BLOCKED|disallowed betting host") << url;
    }
    EXPECT_TRUE(fake->requests().empty());
}

TEST_F(FetchCommands, AnUntrustedWindowIsRefusedWithoutAnyRequest) {
    start();
    // Needed here because this test does not go through run(), which otherwise does it.
    shell::adopt_ui_thread();
    // The smallest window list the dispatcher can be given: one label, and events that go nowhere.
    class NoWindows : public shell::WindowEvents {
    public:
        std::vector<std::string> open_window_labels() const override { return {"main"}; }
        void emit_now(const std::string*, const std::string*, const std::string&, const Json&) override {}
    } windows;
    // The arguments are valid ones that succeed in the tests above, so the refusal must come from
    // the caller's label and not from bad input.
    const std::pair<const char*, Json> calls[] = {
        {"http_get_json", {{"url", origin + "/feed/live"}}},
        {"fetch_market_catalogue", catalogue_args()},
    };
    for (const auto& [command, args] : calls) {
        for (const char* caller : {"radar-9", "betfair-login"}) {
            const auto got = test_support::answer_of(
                [&](const shell::Reply& reply) { app::dispatch_command(windows, {caller, command, args, std::nullopt}, reply); },
                20s);
            EXPECT_FALSE(got.ok);
            EXPECT_EQ(got.body, "BLOCKED|command not available to this window") << command << " " << caller;
        }
    }
    EXPECT_TRUE(fake->requests().empty());
    // Stronger than an empty request list: not even a connection was opened.
    EXPECT_EQ(fake->connection_count(fake_exchange::Service::https), 0u);
}

}  // namespace
}  // namespace browser
