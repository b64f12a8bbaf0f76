/*
 * Tests the form login at two levels: its retry rules with scripted answers, then the real HTTP
 * client against a fake exchange over TLS. exchange_login takes the posting and the waiting as
 * callbacks, so the scripted tests count posts and record waits without a network, and the TLS
 * tests pass a wait that returns at once. A result carries the last HTTP status and body as JSON,
 * whatever the status was; an error means that no answer came or that the URL was refused.
 */
#include "session/form_login.h"

#include "fake_exchange/fake_exchange.h"
#include "support/fake_exchange_roots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

namespace session {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

const std::string kSsoUrl = "https://identitysso.betfair.com/api/login";

// Plays back a fixed list of answers, one for each post, and records the waits instead of
// sleeping. The list must hold at least as many answers as the login will post, because front() on
// an empty deque is undefined.
struct Scripted {
    std::deque<util::Result<LoginAnswer>> answers;
    int posts = 0;
    std::vector<std::chrono::milliseconds> waits{};

    util::Result<json> run(const std::string& url) {
        return exchange_login(
            {url, "key", "user", "pw"},
            [&](const FormLogin&) {
                ++posts;
                auto next = answers.front();
                answers.pop_front();
                return next;
            },
            [&](std::chrono::milliseconds wait) { waits.push_back(wait); });
    }
};

util::Result<LoginAnswer> answer(long status, std::string body = "") { return LoginAnswer{status, std::move(body)}; }

// The login stops at the first answer that is not worth repeating, or after three posts. With 503,
// 502, 503 the third answer is handed back as a normal result with status 503, while three
// transport failures give an error holding the last message.
TEST(FormLogin, RetriesOnlyNoAnswerAndThrottlingOrGatewayStatuses) {
    const struct {
        std::vector<util::Result<LoginAnswer>> answers;
        int posts;
        std::string outcome;
    } cases[] = {
        {{answer(503), answer(503), answer(200, "ok")}, 3, R"({"body":"ok","status":200})"},
        {{answer(503, "1"), answer(502, "2"), answer(503, "3")}, 3, R"({"body":"3","status":503})"},
        {{answer(501, "no")}, 1, R"({"body":"no","status":501})"},
        {{answer(403, "<html>blocked</html>")}, 1, R"({"body":"<html>blocked</html>","status":403})"},
        {{util::err("timed out"), answer(429), answer(200, "x")}, 3, R"({"body":"x","status":200})"},
        {{util::err("a"), util::err("b"), util::err("connection refused")}, 3, "CONNECT|connection refused"},
    };
    for (const auto& c : cases) {
        // The answers are copied into the script, which consumes them, so the table keeps its own.
        Scripted script{{c.answers.begin(), c.answers.end()}};
        auto got = script.run(kSsoUrl);
        // dump() writes object keys in sorted order, which is why body comes before status in the
        // expected text.
        EXPECT_EQ(got ? got->dump() : got.error(), c.outcome);
        EXPECT_EQ(script.posts, c.posts) << c.outcome;
        // Waits fall between posts, not after the last: three posts give two waits of 400 ms, and
        // one post gives none.
        EXPECT_EQ(script.waits, std::vector<std::chrono::milliseconds>(c.posts - 1, 400ms)) << c.outcome;
    }
}

TEST(FormLogin, RefusesAnythingButHttpsOnASingleSignOnHostWithoutARequest) {
    // The host has to match as a whole. An extra label in front, or a longer name that merely
    // begins with the right host, is refused like a foreign one.
    for (const std::string url : {"http://identitysso.betfair.com/api/login", "https://x.identitysso.betfair.com/api/login",
                                  "https://www.betfair.com/api/login", "https://evil.example/api/login", "not a url",
                                  "https://identitysso.betfair.com.evil.example/api/login"}) {
        // The script is left empty because the refusal has to come before the first post.
        Scripted script;
        auto got = script.run(url);
        ASSERT_FALSE(got.ok()) << url;
        EXPECT_EQ(got.error(), kDisallowedLoginHost) << url;
        EXPECT_EQ(script.posts, 0) << url;
    }
    // An explicit port 443, a query and a path other than the login path do not stop a URL from
    // being admitted.
    for (const std::string url : {"https://identitysso.betfair.it/api/login", "https://identitysso.betfair.bet.br:443/x?y"}) {
        EXPECT_TRUE(login_url_admitted(url)) << url;
    }
}

class FormLoginOverTls : public ::testing::Test {
protected:
    void SetUp() override {
        fake_exchange::Scenario scenario;
        scenario.lifetime = 30s;
        // Each special character here means something in form data: & and = split fields, + reads
        // as a space and % starts an escape. Sent unencoded, the password would arrive as
        // something else.
        scenario.credentials.password = "p&ss=w rd+%";
        auto started = fake_exchange::FakeExchange::start(scenario);
        ASSERT_TRUE(started.ok()) << (started.ok() ? "" : started.error());
        fake = std::move(*started);
        url = "https://127.0.0.1:" + std::to_string(fake->https_port()) + "/api/login";
        FormLoginClientSettings settings;
        settings.connect_timeout = 2s;
        settings.request_timeout = 5s;
        settings.roots = test_support::fake_exchange_roots(*fake);
        auto client = make_login_client(settings);
        ASSERT_TRUE(client.ok());
        post = *client;
    }

    // The empty wait callback skips the pauses between posts, so the retry tests finish quickly.
    util::Result<json> login(const std::string& password) {
        return exchange_login({url, "fake-app-key", "fake-user", password}, post, [](std::chrono::milliseconds) {});
    }

    std::unique_ptr<fake_exchange::FakeExchange> fake;
    std::string url;
    LoginPost post;
};

TEST_F(FormLoginOverTls, TwoUnavailableAnswersThenTheSession) {
    fake_exchange::FaultRule unavailable;
    unavailable.service = fake_exchange::Service::https;
    unavailable.kind = fake_exchange::FaultKind::http_status;
    unavailable.status = 503;
    unavailable.body = "busy";
    unavailable.path_prefix = "/api/login";
    // Two refusals use up the rule, so the third post reaches the real login handler. That makes
    // three requests in all, the last of which is inspected below.
    unavailable.times = 2;
    fake->add_fault(unavailable);

    auto got = login("p&ss=w rd+%");
    ASSERT_TRUE(got.ok()) << got.error();
    EXPECT_EQ((*got)["status"], 200);
    // The login result holds the exchange's answer as a string, so it needs a parse of its own.
    const json body = json::parse((*got)["body"].get<std::string>());
    EXPECT_EQ(body["status"], "SUCCESS") << "the password arrived form-encoded and intact";
    EXPECT_EQ(body["token"], "fake-session-token");
    const auto requests = fake->requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_NE(std::find(requests.back().headers.begin(), requests.back().headers.end(),
                        std::pair<std::string, std::string>{"X-Application", "fake-app-key"}),
              requests.back().headers.end());
}

// Neither a redirect nor an answer whose body breaks off sends the credentials again.
TEST_F(FormLoginOverTls, AnyAnswerIsFinalAndRedirectsAreNotFollowed) {
    const struct {
        fake_exchange::FaultKind kind;
        long status;
        std::string body;
    } cases[] = {
        {fake_exchange::FaultKind::redirect, 302, ""},
        {fake_exchange::FaultKind::truncated_body, 200, ""},
    };
    for (const auto& c : cases) {
        fake->clear_faults();
        const auto before = fake->requests().size();
        fake_exchange::FaultRule fault;
        fault.service = fake_exchange::Service::https;
        fault.kind = c.kind;
        fault.status = static_cast<int>(c.status);
        // The target is the same fake exchange, so a followed redirect would show up as an extra
        // request in the count below.
        fault.location = "https://127.0.0.1:" + std::to_string(fake->https_port()) + "/elsewhere";
        fault.path_prefix = "/api/login";
        fault.times = 1;
        fake->add_fault(fault);

        auto got = login("fake-password");
        ASSERT_TRUE(got.ok()) << got.error();
        EXPECT_EQ((*got)["status"], c.status);
        // A body that breaks off is reported as empty, with its status kept, and not as a failure
        // that would start another post.
        EXPECT_EQ((*got)["body"], c.body);
        EXPECT_EQ(fake->requests().size(), before + 1);
    }
}

TEST_F(FormLoginOverTls, NoAnswerThreeTimesIsAConnectFailure) {
    // The port is closed but the object stays, so the URL remains valid and the posts find nobody
    // listening.
    fake->stop();
    auto got = login("fake-password");
    ASSERT_FALSE(got.ok());
    EXPECT_TRUE(got.error().starts_with("CONNECT|")) << got.error();
    // The error text may be logged or shown, so the password must not be in it.
    EXPECT_EQ(got.error().find("fake-password"), std::string::npos);
}

}  // namespace
}  // namespace session
