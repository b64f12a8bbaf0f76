/*
 * Pins which URLs a betting request may go to and what happens to the others. The first tests call
 * admit_betting_url directly, with the production domains or with a list of exact hosts, and check
 * the parsed result it hands back. The last one sends refused URLs through a client and checks
 * that it logs the host, answers BLOCKED and opens no connection.
 */
#include "orders/betting_hosts.h"
#include "rpc_fixture.h"

#include <gtest/gtest.h>

namespace orders {
namespace {

TEST(BettingHosts, OnlyHttpsOnTheExchangesDomainsIsAdmitted) {
    struct Case {
        const char* url;
        bool admitted;
    };
    // A host passes when it is a listed domain or ends in a dot and that domain, which is why
    // evilbetfair.com fails. The domain part is compared with its case, so api.BETFAIR.com is
    // refused while API.betfair.com passes. Any port will do. Names placed in the path, query,
    // fragment or user info do not count, as only the parsed host is judged.
    const Case cases[] = {
        {"https://api.betfair.com/exchange/betting/json-rpc/v1", true},
        {"https://betfair.com/exchange/betting/json-rpc/v1", true},
        {"https://api.BETFAIR.com/exchange/betting/json-rpc/v1", false},
        {"https://API.betfair.com/exchange/betting/json-rpc/v1", true},
        {"https://api.betfair.bet.br/exchange/betting/json-rpc/v1", true},
        {"https://betfair.bet.br/exchange/betting/json-rpc/v1", true},
        {"https://api.betfair.com:8443/exchange/betting/json-rpc/v1", true},
        {"http://api.betfair.com/exchange/betting/json-rpc/v1", false},
        {"HTTPS://api.betfair.com/x", true},
        {"ftp://api.betfair.com/x", false},
        {"https://api.betfair.com@evil.net/exchange/betting/json-rpc/v1", false},
        {"https://user:pw@evil.net/?api.betfair.com", false},
        // libcurl reads all before the "@" as user info, so it connects to the exchange.
        {"https://evil.net\\@api.betfair.com/", true},
        {"https://api.betfair.com.evil.net/exchange/betting/json-rpc/v1", false},
        {"https://evilbetfair.com/exchange/betting/json-rpc/v1", false},
        {"https://betfair.com.br/exchange/betting/json-rpc/v1", false},
        {"https://api.betfair.it/exchange/betting/json-rpc/v1", false},
        {"https://evil.net/api.betfair.com", false},
        {"https://evil.net#.betfair.com", false},
        {"https:///exchange/betting", false},
        {"api.betfair.com/exchange/betting", false},
        {"", false},
        {"https://127.0.0.1:8443/exchange/betting/json-rpc/v1", false},
    };
    for (const auto& c : cases) {
        // The list of exact hosts is empty here, so the loopback row is refused; the next test
        // admits the same host by naming it.
        auto admitted = admit_betting_url(c.url, production_betting_domains(), {});
        EXPECT_EQ(admitted.ok(), c.admitted) << c.url;
    }
}

TEST(BettingHosts, ExactHostsAreAdmittedOnlyExactly) {
    const std::vector<std::string> loopback = {"127.0.0.1"};
    // With no domains given, the exact list alone decides. The port is not part of the match, but
    // https is still required, and a name in front of the host is not treated as a subdomain.
    EXPECT_TRUE(admit_betting_url("https://127.0.0.1:9/exchange", {}, loopback).ok());
    EXPECT_FALSE(admit_betting_url("https://x.127.0.0.1:9/exchange", {}, loopback).ok());
    EXPECT_FALSE(admit_betting_url("http://127.0.0.1:9/exchange", {}, loopback).ok());
}

TEST(BettingHosts, TheRequestGoesToTheUrlAsParsed) {
    auto admitted = admit_betting_url("HTTPS://API.betfair.com/a/../exchange/betting/json-rpc/v1",
                                      production_betting_domains(), {});
    ASSERT_TRUE(admitted.ok());
    EXPECT_EQ(admitted->host, "API.betfair.com");
    // The scheme comes back in lower case and "/a/.." is folded away, while the host keeps its
    // case. Sending this text and not the caller's means the URL that was checked is the URL that
    // is requested.
    EXPECT_EQ(admitted->url, "https://API.betfair.com/exchange/betting/json-rpc/v1");
    // Works for http as well, because refused URLs are logged through their host. User info, port,
    // path and query are left out, so the secret in the query does not come back.
    EXPECT_EQ(url_host("http://user@evil.net:81/path?q=secret"), "evil.net");
    EXPECT_EQ(url_host("https://evil.net\\@api.betfair.com/"), "api.betfair.com");
    EXPECT_EQ(url_host("not a url"), "");
}

class BlockedHost : public testing::RpcFixture {};

TEST_F(BlockedHost, ARefusedUrlIsNeverRequestedAndIsLoggedByHost) {
    // The address is the fake's own port, so a request that slipped through would show in its
    // connection count. The query holds a token that must not reach the log.
    const std::string plain =
        "http://127.0.0.1:" + std::to_string(fake->https_port()) + "/exchange/betting/json-rpc/v1?token=s";
    auto rpc = call("place_order", testing::place_body(), false, 2);
    rpc.url = plain;
    auto result = send(rpc);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error(), "BLOCKED|disallowed betting host");
    rpc.url = "https://api.betfair.com.evil.net/x";
    // The escape byte is dropped in the logged reference, giving "tr-[1".
    rpc.reference = "tr-\x1b[1";
    EXPECT_EQ(send(rpc).error(), "BLOCKED|disallowed betting host");
    const std::vector<testing::Event> logged = {{"place_order_blocked", "ref tr-0123456789abcdef01 url 127.0.0.1"},
                                                {"place_order_blocked", "ref tr-[1 url api.betfair.com.evil.net"}};
    // Each call may make two attempts but logs one event, so a refusal is final and not retried.
    EXPECT_EQ(log.events(), logged);
    EXPECT_TRUE(fake->requests().empty());
    EXPECT_EQ(fake->connection_count(fake_exchange::Service::https), 0u);
}

}  // namespace
}  // namespace orders
