/*
 * Checks how read_fetch_config turns a page's JSON request options and optional body into a typed
 * request, or refuses them with an exact error text. One test feeds it options with a single fault
 * and compares the message. The other reads valid options and checks the defaults, the method's
 * spelling and which headers survive. The error strings are compared whole, so rewording one
 * breaks its case here.
 */
#include "shell/http/fetch_config.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;
using shell::http::read_fetch_config;

// Starts from a valid GET and adds or overwrites one key, so that a refusal can come from that key
// alone.
json config_with(const char* key, json value) {
    json config{{"method", "GET"}, {"url", "https://www.betfair.com/"}};
    config[key] = std::move(value);
    return config;
}

TEST(FetchConfig, RefusesMalformedOptions) {
    const struct {
        // Header lists are spelled with json::array because a plain brace list of [string, value]
        // pairs would turn into an object, which is a different case in this table.
        json config;
        std::optional<std::string> body;
        const char* error;
    } cases[] = {
        {json::array(), std::nullopt, "request options must be an object"},
        {json{{"method", "GET"}}, std::nullopt, "url must be a string"},
        {config_with("url", 4), std::nullopt, "url must be a string"},
        {config_with("method", 5), std::nullopt, "invalid method"},
        {config_with("method", "GE T"), std::nullopt, "invalid method"},
        {config_with("method", "connect"), std::nullopt, "method not allowed: connect"},
        {config_with("method", "TRACE"), std::nullopt, "method not allowed: TRACE"},
        {config_with("headers", json::object()), std::nullopt, "headers must be a list of [name, value] pairs"},
        {config_with("headers", json::array({json::array({"A"})})), std::nullopt,
         "headers must be a list of [name, value] pairs"},
        {config_with("headers", json::array({json::array({"A", 1})})), std::nullopt,
         "headers must be a list of [name, value] pairs"},
        {config_with("headers", json::array({json::array({"Bad Name", "x"})})), std::nullopt,
         "invalid header name: Bad Name"},
        {config_with("headers", json::array({json::array({"X-A", "a\r\nInjected: 1"})})), std::nullopt,
         "invalid value for header X-A"},
        {config_with("connectTimeout", 0), std::nullopt, "connectTimeout must be a positive number of milliseconds"},
        {config_with("connectTimeout", -5), std::nullopt, "connectTimeout must be a positive number of milliseconds"},
        {config_with("connectTimeout", "5"), std::nullopt, "connectTimeout must be a positive number of milliseconds"},
        {config_with("maxRedirections", -1), std::nullopt, "maxRedirections must be a non-negative integer"},
        {config_with("maxRedirections", 1.5), std::nullopt, "maxRedirections must be a non-negative integer"},
        {config_with("maxRedirections", "2"), std::nullopt, "maxRedirections must be a non-negative integer"},
        {config_with("method", "GET"), std::string("x"), "GET requests cannot have a body"},
        {config_with("method", "head"), std::string("x"), "HEAD requests cannot have a body"},
    };
    for (const auto& c : cases) {
        const auto read = read_fetch_config(c.config, c.body);
        ASSERT_FALSE(read.ok()) << c.config.dump();
        EXPECT_EQ(read.error(), c.error) << c.config.dump();
    }
}

TEST(FetchConfig, ReadsOptionsWithDefaults) {
    // An empty body counts as no body, so a GET with one is accepted, while the table above has a
    // GET with "x" refused. The method defaults to GET too.
    const auto plain = read_fetch_config(json{{"url", "https://www.betfair.com/"}}, std::string());
    ASSERT_TRUE(plain.ok()) << plain.error();
    EXPECT_EQ(plain->method, "GET");
    EXPECT_FALSE(plain->body.has_value());
    EXPECT_FALSE(plain->connect_timeout.has_value());
    EXPECT_EQ(plain->max_redirections, 20u);
    EXPECT_EQ(plain->headers, (shell::http::HeaderList{{"User-Agent", "Kelvarin/" KELVARIN_VERSION}}));

    // Host and Transfer-Encoding are dropped without an error, and the empty X-Empty is kept. The
    // page's lower-case user-agent replaces the default one, so header names must be compared
    // without regard to case. Zero redirections is a valid setting, unlike a connectTimeout of
    // zero.
    const json full{{"method", "post"},
                    {"url", "https://www.betfair.com/x"},
                    {"connectTimeout", 2500},
                    {"maxRedirections", 0},
                    {"headers", json::array({json::array({"Origin", "https://www.betfair.com"}),
                                             json::array({"user-agent", "Page/1"}),
                                             json::array({"Host", "evil.example"}),
                                             json::array({"Transfer-Encoding", "chunked"}),
                                             json::array({"X-Empty", ""})})}};
    const auto read = read_fetch_config(full, std::string("{}"));
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read->method, "POST");
    EXPECT_EQ(read->body, std::optional<std::string>("{}"));
    EXPECT_EQ(read->connect_timeout, std::optional(std::chrono::milliseconds(2500)));
    EXPECT_EQ(read->max_redirections, 0u);
    EXPECT_EQ(read->headers, (shell::http::HeaderList{
                                 {"Origin", "https://www.betfair.com"}, {"user-agent", "Page/1"}, {"X-Empty", ""}}));

    // Method case is changed for some names only: "post" became "POST" above, but "PaTcH" goes
    // through as written, in line with the Fetch standard.
    const auto custom = read_fetch_config(config_with("method", "PaTcH"), std::nullopt);
    ASSERT_TRUE(custom.ok()) << custom.error();
    EXPECT_EQ(custom->method, "PaTcH");
}

}  // namespace
