/*
 * Runs the HTTP plugin against a server on the loopback address and checks both what the caller
 * gets and what the server saw. A request takes three calls: fetch checks the options and gives a
 * rid, fetch_send performs it and answers with status, headers and a rid for the body, and
 * fetch_read_body hands that body out. The helpers wrap these steps and turn a missing answer into
 * a failure instead of a hang. Server handlers choose replies by method or path, and the recorded
 * requests and connection count show what really went over the wire.
 */
#include "shell/http_plugin.h"

#include "loopback_server.h"

#include <gtest/gtest.h>

#include <future>
#include <optional>

namespace {

using http_test::CannedReply;
using http_test::LoopbackServer;
using http_test::ServedRequest;
using shell::HttpPlugin;
using shell::Json;

constexpr auto kAnswerBound = std::chrono::seconds(5);
// The length is given because the text holds a NUL byte, at which a plain C string would end. It
// must be kept in step with the text: the escapes and letters make 9 bytes.
const std::string kBinary("a\0b\xff\x80\r\n\x01z", 9);

CannedReply stalled() {
    CannedReply reply;
    reply.stall = true;
    return reply;
}

// The scope is built from the server's own address, so only paths below /allowed/ on that port may
// be fetched, with two workers. A failed create is reported here and gives null, which callers
// must check before use.
std::unique_ptr<HttpPlugin> make_plugin(const LoopbackServer& server, shell::HttpLimits limits = {}) {
    auto plugin = HttpPlugin::create({server.url("/allowed/*")}, 2, limits);
    EXPECT_TRUE(plugin.ok()) << plugin.error();
    return plugin ? std::move(*plugin) : nullptr;
}

Json request(const std::string& method, const std::string& url, Json headers = Json::array()) {
    return Json{{"method", method}, {"url", url}, {"headers", std::move(headers)}};
}

// The answer to fetch_send, or nothing if none came within the bound.
std::optional<util::Result<Json>> send(HttpPlugin& plugin, std::uint64_t rid) {
    std::promise<util::Result<Json>> answer;
    auto future = answer.get_future();
    // The promise carries the result over whether the callback runs inside fetch_send or later on
    // another thread.
    plugin.fetch_send(rid, [&answer](util::Result<Json> result) { answer.set_value(std::move(result)); });
    if (future.wait_for(kAnswerBound) != std::future_status::ready) return std::nullopt;
    return future.get();
}

util::Result<std::string> read_body(HttpPlugin& plugin, std::uint64_t rid) {
    // There is no waiting here: the body callback has to run before fetch_read_body returns,
    // otherwise the result is "no answer".
    std::optional<util::Result<std::string>> body;
    plugin.fetch_read_body(rid, [&](util::Result<std::string> result) { body.emplace(std::move(result)); });
    return body ? std::move(*body) : util::Result<std::string>(util::err("no answer"));
}

// fetch + fetch_send; the failure text when either fails.
util::Result<Json> round_trip(HttpPlugin& plugin, const Json& config, std::optional<std::string> body = {}) {
    auto rid = plugin.fetch(config, std::move(body));
    // A refusal at this point means that nothing was sent; later errors come from the exchange
    // with the server.
    if (!rid) return util::err(rid.error());
    auto answer = send(plugin, *rid);
    if (!answer) return util::err("no answer in time");
    return std::move(*answer);
}

// Names are matched with their exact case and the first hit wins, so a repeated header such as
// Set-Cookie has to be counted separately. An absent header gives an empty string.
std::string header_of(const Json& response, const std::string& name) {
    for (const auto& pair : response.at("headers")) {
        if (pair.at(0) == name) return pair.at(1).get<std::string>();
    }
    return {};
}

TEST(HttpPlugin, RoundTripsBodiesByteForByte) {
    LoopbackServer server([](const ServedRequest& request) {
        CannedReply reply;
        // The "echo:" prefix tells an empty request body, answered with "echo:", from a reply that
        // lost its body.
        reply.body = request.method == "GET" ? kBinary : "echo:" + request.body;
        return reply;
    });
    auto plugin = make_plugin(server);
    ASSERT_TRUE(plugin);

    const struct {
        const char* method;
        std::optional<std::string> body;
        std::string expected_body;
    } cases[] = {
        {"GET", std::nullopt, kBinary},
        {"post", kBinary, "echo:" + kBinary},
        {"PUT", std::string(), "echo:"},
        {"PATCH", std::string("x"), "echo:x"},
    };
    for (const auto& c : cases) {
        auto response = round_trip(*plugin, request(c.method, server.url("/allowed/data?x=1")), c.body);
        ASSERT_TRUE(response.ok()) << c.method << ": " << response.error();
        EXPECT_EQ(response->at("status"), 200);
        EXPECT_EQ(response->at("statusText"), "OK");
        EXPECT_EQ(response->at("url"), server.url("/allowed/data?x=1"));
        auto body = read_body(*plugin, response->at("rid").get<std::uint64_t>());
        ASSERT_TRUE(body.ok()) << body.error();
        EXPECT_EQ(*body, c.expected_body) << c.method;
    }
    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[1].method, "POST");
    EXPECT_EQ(seen[1].body, kBinary);
    EXPECT_EQ(seen[1].target, "/allowed/data?x=1");
    EXPECT_EQ(seen[2].method, "PUT");
    EXPECT_EQ(seen[3].method, "PATCH");
    // The plugin must not make up a content type for bodies that the caller sent without one.
    for (const auto& r : seen) EXPECT_FALSE(r.has_header("content-type")) << r.method;
}

TEST(HttpPlugin, PassesHeadersThroughBothWays) {
    LoopbackServer server([](const ServedRequest&) {
        return CannedReply{201,
                           "Created",
                           {{"X-Reply", "yes"}, {"Set-Cookie", "a=1"}, {"Set-Cookie", "b=2"}, {"X-Latin", "caf\xe9"}},
                           "{}"};
    });
    auto plugin = make_plugin(server);
    ASSERT_TRUE(plugin);

    // Host and Content-Length carry wrong values on purpose. The server must see its own address
    // and port and a length of 2, the size of "{}", rather than the caller's 1.
    const Json page_headers = Json::array({Json::array({"Origin", "https://www.betfair.com"}),
                                           Json::array({"Referer", "https://www.betfair.com/exchange/plus/"}),
                                           Json::array({"X-Application", "key-1"}),
                                           Json::array({"Content-Type", "application/json"}),
                                           Json::array({"Host", "evil.example"}),
                                           Json::array({"Content-Length", "1"})});
    auto response = round_trip(*plugin, request("POST", server.url("/allowed/rpc"), page_headers), "{}");
    ASSERT_TRUE(response.ok()) << response.error();
    EXPECT_EQ(response->at("status"), 201);
    EXPECT_EQ(response->at("statusText"), "Created");
    EXPECT_EQ(header_of(*response, "X-Reply"), "yes");
    // Bytes that are not UTF-8 arrive as Latin-1, so the answer is always valid JSON text.
    EXPECT_EQ(header_of(*response, "X-Latin"), "caf\xc3\xa9");
    EXPECT_NO_THROW(response->dump());
    int cookies = 0;
    // Adds 1 for each match; the two cookies must stay separate entries and not be joined into one
    // header.
    for (const auto& pair : response->at("headers")) cookies += pair.at(0) == "Set-Cookie";
    EXPECT_EQ(cookies, 2);

    auto own_agent = round_trip(*plugin, request("GET", server.url("/allowed/ua"),
                                                 Json::array({Json::array({"user-agent", "Page/1"})})));
    ASSERT_TRUE(own_agent.ok()) << own_agent.error();

    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].header("Origin"), "https://www.betfair.com");
    EXPECT_EQ(seen[0].header("Referer"), "https://www.betfair.com/exchange/plus/");
    EXPECT_EQ(seen[0].header("X-Application"), "key-1");
    EXPECT_EQ(seen[0].header("Content-Type"), "application/json");
    EXPECT_EQ(seen[0].header("Host"), "127.0.0.1:" + std::to_string(server.port()));
    EXPECT_EQ(seen[0].header("Content-Length"), "2");
    EXPECT_EQ(seen[0].header("User-Agent"), "Kelvarin/" KELVARIN_VERSION);
    EXPECT_FALSE(seen[0].has_header("Cookie"));
    EXPECT_FALSE(seen[0].has_header("Expect"));
    EXPECT_EQ(seen[1].header("User-Agent"), "Page/1");
}

// Checks that redirects change or keep the method by status and that the scope is applied again to
// the target. A 302 or 303 turns a POST into a GET without its body, while a 307 repeats the POST
// with its payload. A target outside the scope ends in an error, and the server never sees a
// request for it.
TEST(HttpPlugin, FollowsRedirectsInScopeOnly) {
    LoopbackServer server([](const ServedRequest& request) {
        const auto& target = request.target;
        // The relative Location "done" is resolved against the current path, so /allowed/see-other
        // leads to /allowed/done.
        if (target.starts_with("/allowed/see-other")) return CannedReply{303, "See Other", {{"Location", "done"}}, ""};
        if (target.starts_with("/allowed/temporary")) return CannedReply{307, "Temporary Redirect", {{"Location", "done"}}, ""};
        if (target.starts_with("/allowed/found")) return CannedReply{302, "Found", {{"Location", "/allowed/done"}}, ""};
        if (target.starts_with("/allowed/out")) return CannedReply{301, "Moved", {{"Location", "/secret"}}, ""};
        if (target.starts_with("/allowed/loop")) return CannedReply{302, "Found", {{"Location", "/allowed/loop"}}, ""};
        return CannedReply{200, "OK", {}, request.method + ":" + request.body};
    });
    auto plugin = make_plugin(server);
    ASSERT_TRUE(plugin);

    const struct {
        const char* name;
        const char* method;
        const char* path;
        std::string expected;  // the final body, or the error text
        std::vector<std::string> methods_seen;
    } cases[] = {
        {"302 after GET", "GET", "/allowed/found", "GET:", {"GET", "GET"}},
        {"302 after POST", "POST", "/allowed/found", "GET:", {"POST", "GET"}},
        {"303 after POST", "POST", "/allowed/see-other", "GET:", {"POST", "GET"}},
        {"307 keeps POST", "POST", "/allowed/temporary", "POST:payload", {"POST", "POST"}},
        {"out of scope", "GET", "/allowed/out",
         "url not allowed on the configured scope: " + server.url("/secret"), {"GET"}},
        {"loop", "GET", "/allowed/loop", "too many redirects", {"GET", "GET", "GET"}},
    };
    // The server's list of requests grows over the whole loop, so each case looks only at the
    // entries added since the previous one.
    std::size_t seen_before = 0;
    for (const auto& c : cases) {
        Json config = request(c.method, server.url(c.path),
                              Json::array({Json::array({"Content-Type", "text/plain"})}));
        // With a limit of 2, the loop case makes the first request and two followed ones, hence
        // three GETs, and fails on the third redirect.
        config["maxRedirections"] = 2;
        const std::optional<std::string> body =
            std::string(c.method) == "POST" ? std::optional<std::string>("payload") : std::nullopt;
        auto response = round_trip(*plugin, config, body);
        if (response.ok()) {
            EXPECT_EQ(response->at("url"), server.url("/allowed/done")) << c.name;
            auto final_body = read_body(*plugin, response->at("rid").get<std::uint64_t>());
            ASSERT_TRUE(final_body.ok()) << final_body.error();
            EXPECT_EQ(*final_body, c.expected) << c.name;
        } else {
            EXPECT_EQ(response.error(), c.expected) << c.name;
        }
        const auto seen = server.requests();
        std::vector<std::string> methods;
        for (std::size_t i = seen_before; i < seen.size(); ++i) methods.push_back(seen[i].method);
        EXPECT_EQ(methods, c.methods_seen) << c.name;
        if (std::string(c.name) == "303 after POST") {
            // A Content-Type describes a body, so it has to go when the 303 drops the body.
            EXPECT_FALSE(seen.back().has_header("Content-Type"));
            EXPECT_TRUE(seen.back().body.empty());
        }
        seen_before = seen.size();
    }
}

TEST(HttpPlugin, RefusedUrlsSendNothing) {
    LoopbackServer server([](const ServedRequest&) { return CannedReply{}; });
    auto plugin = make_plugin(server);
    ASSERT_TRUE(plugin);

    const std::string port = std::to_string(server.port());
    // Each URL misses the pattern in its own way: another path, no slash after "allowed", a host
    // name in place of the address, another scheme, a user part, dots that resolve to /secret, and
    // text that is no URL at all. The error quotes the URL as it was given, before dots are
    // resolved.
    for (const std::string& url : std::vector<std::string>{server.url("/secret"), server.url("/allowed"), "http://localhost:" + port + "/allowed/x",
                                  "https://127.0.0.1:" + port + "/allowed/x", "http://u@127.0.0.1:" + port + "/allowed/x",
                                  server.url("/allowed/../secret"), std::string("not a url")}) {
        auto rid = plugin->fetch(request("GET", url), std::nullopt);
        ASSERT_FALSE(rid.ok()) << url;
        EXPECT_EQ(rid.error(), "url not allowed on the configured scope: " + url);
    }
    // The one allowed request is the server's first and only connection.
    ASSERT_TRUE(round_trip(*plugin, request("GET", server.url("/allowed/x"))).ok());
    EXPECT_EQ(server.connections(), 1);
    EXPECT_EQ(server.requests().size(), 1u);
}

// Three requests made one after another must share a single connection, although the plugin has
// two workers and the bodies are never read by the caller.
TEST(HttpPlugin, ReusesConnectionsAcrossRequests) {
    LoopbackServer server([](const ServedRequest&) { return CannedReply{200, "OK", {}, "x"}; });
    auto plugin = make_plugin(server);
    ASSERT_TRUE(plugin);
    for (int i = 0; i < 3; ++i) {
        auto response = round_trip(*plugin, request("GET", server.url("/allowed/" + std::to_string(i))));
        ASSERT_TRUE(response.ok()) << response.error();
    }
    EXPECT_EQ(server.requests().size(), 3u);
    EXPECT_EQ(server.connections(), 1);
}

TEST(HttpPlugin, CancelsRequests) {
    LoopbackServer server([](const ServedRequest&) { return stalled(); });
    auto plugin = make_plugin(server);
    ASSERT_TRUE(plugin);

    auto in_flight = plugin->fetch(request("GET", server.url("/allowed/stall")), std::nullopt);
    ASSERT_TRUE(in_flight.ok());
    std::promise<util::Result<Json>> answer;
    plugin->fetch_send(*in_flight, [&](util::Result<Json> result) { answer.set_value(std::move(result)); });
    // Waits until the server has the request, so that the cancel hits one in flight and not one
    // still waiting to be sent.
    ASSERT_TRUE(server.wait_for_requests(1));
    ASSERT_TRUE(plugin->fetch_cancel(*in_flight).ok());
    auto future = answer.get_future();
    ASSERT_EQ(future.wait_for(kAnswerBound), std::future_status::ready);
    const auto cancelled = future.get();
    ASSERT_FALSE(cancelled.ok());
    EXPECT_EQ(cancelled.error(), "request cancelled");

    // A request cancelled before it is sent keeps its rid long enough for fetch_send to answer
    // "request cancelled" rather than "no pending request". The server's count stays at 1, which
    // shows that it was never sent.
    auto pending = plugin->fetch(request("GET", server.url("/allowed/never")), std::nullopt);
    ASSERT_TRUE(pending.ok());
    ASSERT_TRUE(plugin->fetch_cancel(*pending).ok());
    const auto unsent = send(*plugin, *pending);
    ASSERT_TRUE(unsent && !unsent->ok());
    EXPECT_EQ(unsent->error(), "request cancelled");
    EXPECT_EQ(server.requests().size(), 1u);

    EXPECT_EQ(plugin->fetch_cancel(999).error(), "no request 999");
}

TEST(HttpPlugin, ShutdownAnswersRequestsInFlight) {
    LoopbackServer server([](const ServedRequest&) { return stalled(); });
    auto plugin = make_plugin(server);
    ASSERT_TRUE(plugin);
    auto rid = plugin->fetch(request("GET", server.url("/allowed/stall")), std::nullopt);
    ASSERT_TRUE(rid.ok());
    std::optional<util::Result<Json>> answer;
    plugin->fetch_send(*rid, [&](util::Result<Json> result) { answer.emplace(std::move(result)); });
    ASSERT_TRUE(server.wait_for_requests(1));
    // Destroying the plugin must answer the open request before the destructor returns. The answer
    // is then read without waiting or locking, which works only because no callback can still be
    // running.
    plugin.reset();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->error(), "request cancelled");
}

// A body can be taken once, either by reading or by dropping it, and afterwards its rid is unknown
// to both calls. The same holds for sending: a rid that has been sent cannot be sent again.
TEST(HttpPlugin, HandsOutEachBodyOnce) {
    LoopbackServer server([](const ServedRequest&) { return CannedReply{200, "OK", {}, "body"}; });
    auto plugin = make_plugin(server);
    ASSERT_TRUE(plugin);

    auto response = round_trip(*plugin, request("GET", server.url("/allowed/a")));
    ASSERT_TRUE(response.ok()) << response.error();
    const auto rid = response->at("rid").get<std::uint64_t>();
    EXPECT_EQ(read_body(*plugin, rid).value(), "body");
    EXPECT_EQ(read_body(*plugin, rid).error(), "no response body for request " + std::to_string(rid));

    auto dropped = round_trip(*plugin, request("GET", server.url("/allowed/b")));
    ASSERT_TRUE(dropped.ok()) << dropped.error();
    const auto dropped_rid = dropped->at("rid").get<std::uint64_t>();
    EXPECT_TRUE(plugin->fetch_cancel_body(dropped_rid).ok());
    EXPECT_FALSE(read_body(*plugin, dropped_rid).ok());
    EXPECT_FALSE(plugin->fetch_cancel_body(dropped_rid).ok());

    const auto resend = send(*plugin, rid);
    ASSERT_TRUE(resend && !resend->ok());
    EXPECT_EQ(resend->error(), "no pending request " + std::to_string(rid));
}

TEST(HttpPlugin, EnforcesLimits) {
    LoopbackServer server([](const ServedRequest&) { return CannedReply{200, "OK", {}, std::string(17, 'x')}; });
    shell::HttpLimits small;
    // The server replies with 17 bytes, one more than this limit.
    small.max_body_bytes = 16;
    auto plugin = make_plugin(server, small);
    ASSERT_TRUE(plugin);
    auto too_large = round_trip(*plugin, request("GET", server.url("/allowed/big")));
    ASSERT_FALSE(too_large.ok());
    EXPECT_EQ(too_large.error(), "response body too large");

    shell::HttpLimits forgetful;
    // With no retention time, the rid from fetch has already expired when it is sent, and the
    // answer is the same as for one that never existed.
    forgetful.retention = std::chrono::milliseconds(0);
    auto expiring = make_plugin(server, forgetful);
    ASSERT_TRUE(expiring);
    auto rid = expiring->fetch(request("GET", server.url("/allowed/late")), std::nullopt);
    ASSERT_TRUE(rid.ok());
    const auto expired = send(*expiring, *rid);
    ASSERT_TRUE(expired && !expired->ok());
    EXPECT_EQ(expired->error(), "no pending request " + std::to_string(*rid));
}

TEST(HttpPlugin, NetworkFailuresNameTheHostNotTheRequest) {
    std::uint16_t closed_port = 0;
    {
        // The server lives just long enough to be given a port. After this block nothing listens
        // there, so a connection to it is expected to fail.
        LoopbackServer gone([](const ServedRequest&) { return CannedReply{}; });
        closed_port = gone.port();
    }
    const std::string base = "http://127.0.0.1:" + std::to_string(closed_port);
    auto plugin = HttpPlugin::create({base + "/*"}, 2);
    ASSERT_TRUE(plugin.ok()) << plugin.error();
    auto failed = round_trip(**plugin,
                             request("POST", base + "/x", Json::array({Json::array({"X-Token", "secret-header"})})),
                             "secret-body");
    ASSERT_FALSE(failed.ok());
    // Error texts may name the host but must not carry request data; the header value and the body
    // both contain "secret" so that one search covers them.
    EXPECT_TRUE(failed.error().starts_with("127.0.0.1: ")) << failed.error();
    EXPECT_EQ(failed.error().find("secret"), std::string::npos) << failed.error();
}

// Bad settings are refused when the plugin is created, not at the first request: zero workers, and
// a pattern without a scheme.
TEST(HttpPlugin, RefusesBadConfiguration) {
    EXPECT_EQ(HttpPlugin::create({"http://127.0.0.1/*"}, 0).error(), "the HTTP plugin needs at least one worker");
    const auto bad = HttpPlugin::create({"127.0.0.1/*"}, 2);
    ASSERT_FALSE(bad.ok());
    EXPECT_TRUE(bad.error().starts_with("invalid url pattern")) << bad.error();
}

}  // namespace
