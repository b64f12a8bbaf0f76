/*
 * Checks the fake single sign-on service: logging in by form post, keeping a session alive,
 * logging out, and the login page that sends a browser back with the session. The first test makes
 * its requests in sequence over one client, because each reply depends on the session state left
 * by the one before. The second starts a fresh exchange for each way of handing over the session,
 * since that is a setting of the scenario.
 */
#include "exchange_fixture.h"

#include <chrono>
#include <ctime>
#include <iomanip>
#include <sstream>

namespace fake_exchange::testing {
namespace {

using nlohmann::json;

const HeaderList form_headers = {{"X-Application", "fake-app-key"},
                                 {"Accept", "application/json"},
                                 {"Content-Type", "application/x-www-form-urlencoded"}};

TEST(SingleSignOn, FormLoginKeepAliveAndLogout) {
    auto fx = start_exchange();
    ASSERT_TRUE(fx);
    auto client = connect_to(fx->https_port(), *fx, "identitysso.test");
    ASSERT_TRUE(client);
    // Always gives back JSON to check: a failed request becomes an object with its error, and a
    // body that is not JSON becomes a discarded value instead of an exception.
    auto login = [&](const std::string& body) {
        auto reply = client->request("POST", "/api/login", form_headers, body);
        return reply ? json::parse(reply->body, nullptr, false) : json{{"error", reply.error()}};
    };
    const json failed = login("username=fake-user&password=wrong");
    EXPECT_EQ(failed["status"], "FAIL");
    EXPECT_EQ(failed["error"], "INVALID_USERNAME_OR_PASSWORD");
    // The refused attempt just before must not stand in the way of a correct one.
    const json ok = login("username=fake-user&password=fake-password");
    EXPECT_EQ(ok["status"], "SUCCESS");
    EXPECT_EQ(ok["token"], "fake-session-token");

    const HeaderList session = {{"X-Application", "fake-app-key"}, {"X-Authentication", "fake-session-token"},
                                {"Accept", "application/json"}};
    const auto before = std::chrono::system_clock::now();
    auto keep = client->request("POST", "/api/keepAlive", session, "");
    ASSERT_TRUE(keep.ok());
    EXPECT_EQ(json::parse(keep->body)["status"], "SUCCESS");
    // The Date header tells the client the server's clock, to the second.
    std::tm sent{};
    std::istringstream date(keep->header("Date"));
    // The literal GMT has to match too, so a date in another form fails here and is not read
    // wrongly.
    date >> std::get_time(&sent, "%a, %d %b %Y %H:%M:%S GMT");
    ASSERT_FALSE(date.fail()) << keep->header("Date");
    // timegm reads the fields as UTC; mktime would shift them by the time zone of the machine
    // running the test.
    const auto at = std::chrono::system_clock::from_time_t(timegm(&sent));
    // The header drops fractions, so a reply sent at 12.9 s says 12 and can lie before the local
    // reading. Hence the absolute difference, with two seconds to cover the rounding and the
    // request itself.
    EXPECT_LE(std::chrono::abs(at - before), std::chrono::seconds(2));
    auto out = client->request("POST", "/api/logout", session, "");
    ASSERT_TRUE(out.ok());
    EXPECT_EQ(json::parse(out->body)["status"], "SUCCESS");
    auto after = client->request("POST", "/api/keepAlive", session, "");
    ASSERT_TRUE(after.ok());
    EXPECT_EQ(json::parse(after->body)["error"], "NO_SESSION") << "a logged-out session is gone";

    // Logging out also ends the session for the JSON-RPC service, which reports it with its own
    // code, nested in the error data.
    auto rpc = client->request("POST", "/exchange/account/json-rpc/v1", rpc_headers(),
                               rpc_body("AccountAPING/v1.0/getAccountFunds"));
    ASSERT_TRUE(rpc.ok());
    EXPECT_EQ(json::parse(rpc->body)["error"]["data"]["AccountAPINGException"]["errorCode"],
              "INVALID_SESSION_INFORMATION");
}

TEST(SingleSignOn, LoginPageRedirectsWithTheSession) {
    // Where the browser is sent after the login. In the requests it is percent-encoded, so
    // %3A%2F%2F has to be decoded to :// before it can match.
    const std::string back = "https://identitysso.test/kelvarin-auth-complete";
    // With cookie delivery the token goes only into Set-Cookie and the address carries just a
    // login status. A wrong password still redirects, with the error code in place of the token.
    const struct {
        LoginDelivery delivery;
        std::string password;
        std::string location;
        std::string cookie;
    } cases[] = {
        {LoginDelivery::query, "fake-password", back + "?ssoid=fake-session-token", ""},
        {LoginDelivery::fragment, "fake-password", back + "#ssoid=fake-session-token", ""},
        {LoginDelivery::cookie, "fake-password", back + "?loginStatus=SUCCESS",
         "ssoid=fake-session-token; Domain=identitysso.test; Path=/; Secure; HttpOnly"},
        {LoginDelivery::query, "nope", back + "?errorCode=INVALID_USERNAME_OR_PASSWORD", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        Scenario s = test_scenario();
        s.sso.delivery = c.delivery;
        auto fx = start_exchange(s);
        ASSERT_TRUE(fx);
        auto client = connect_to(fx->https_port(), *fx, "identitysso.test");
        ASSERT_TRUE(client);
        auto page = client->request(
            "GET", "/view/login?product=fake-app-key&redirectMethod=GET&url=https%3A%2F%2Fidentitysso.test%2Fkelvarin-auth-complete",
            {}, "");
        ASSERT_TRUE(page.ok());
        EXPECT_EQ(page->status, 200);
        // The page must carry the return address in its form, because the post that follows has to
        // send it along again.
        EXPECT_NE(page->body.find("value=\"" + back + "\""), std::string::npos);
        auto posted = client->request("POST", "/view/login", {{"Content-Type", "application/x-www-form-urlencoded"}},
                                      "url=https%3A%2F%2Fidentitysso.test%2Fkelvarin-auth-complete&username=fake-user"
                                      "&password=" + c.password);
        ASSERT_TRUE(posted.ok());
        EXPECT_EQ(posted->status, 302);
        EXPECT_EQ(posted->header("Location"), c.location);
        // An empty expectation covers the cases in which no cookie may be handed out.
        EXPECT_EQ(posted->header("Set-Cookie"), c.cookie);
    }
}

}  // namespace
}  // namespace fake_exchange::testing
