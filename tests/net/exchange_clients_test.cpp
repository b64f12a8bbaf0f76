/*
 * Sends requests from three HTTPS clients, the order client, the form login and the keep-alive, to
 * a loopback exchange started afresh for each test, and checks the transport rules they share. The
 * through_ functions each build a client from the given roots, send one request and boil the
 * outcome down to a string, so one test body can run over all three. The fixture holds the server,
 * its address and the roots that vouch for it. Tests compare the string with the server's own
 * request and connection counts, which shows whether a refusal came before anything left the
 * client.
 */
#include "net/https_request.h"
#include "orders/rpc_client.h"
#include "session/form_login.h"
#include "session/keepalive_send.h"

#include "fake_exchange/fake_exchange.h"
#include "stream/scratch_dir.h"
#include "support/fake_exchange_roots.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <future>
#include <optional>

namespace {

using namespace std::chrono_literals;

// Each default is a plain value the header check accepts, so a test names just the field it wants
// to spoil. The form login reads app_key alone; setting token has no effect there.
struct Sent {
    std::string app_key = "fake-app-key";
    std::string token = "fake-session-token";
};

// One request through one exchange client, told the way that client tells it: "ok" for a 200
// answer read whole, otherwise what the client reports.
using Send = std::function<std::string(const std::string& base, const net::RootCertificates& roots, const Sent& sent)>;

// Turns the callback interface into a blocking call: the callback fills the promise and this
// thread waits on its future. One attempt is allowed, so the string reports that attempt and not
// the result of a retry.
std::string through_orders(const std::string& base, const net::RootCertificates& roots, const Sent& sent) {
    orders::ClientSettings settings;
    settings.connect_timeout = 2s;
    settings.request_timeout = 5s;
    settings.log = [](std::string_view, std::string_view) {};
    settings.roots = roots;
    // The fake answers on loopback, which is not one of the betting domains, so the host has to be
    // admitted by its exact name.
    settings.test_hosts = {"127.0.0.1"};
    auto client = orders::BettingRpcClient::create(std::move(settings));
    if (!client) return client.error();
    std::promise<orders::RpcResult> promise;
    auto answer = promise.get_future();
    const std::string body = R"({"jsonrpc":"2.0","method":"SportsAPING/v1.0/listCurrentOrders","params":{},"id":1})";
    (*client)->send({body, "list_orders", base + "/exchange/betting/json-rpc/v1", sent.app_key, sent.token, "", true, 1},
                    [&promise](orders::RpcResult result) { promise.set_value(std::move(result)); });
    // The wait is four times the request time-out, so a merely slow answer ends as the client's
    // own time-out error before this gives up.
    if (answer.wait_for(20s) != std::future_status::ready) return "no answer";
    auto result = answer.get();
    return result ? "ok" : result.error();
}

std::string through_form_login(const std::string& base, const net::RootCertificates& roots, const Sent& sent) {
    auto post = session::make_login_client({.connect_timeout = 2s, .request_timeout = 5s, .roots = roots});
    if (!post) return post.error();
    // The lambda returns at once, so a pause the login asks for through it costs the test no time.
    auto answer = session::exchange_login({base + "/api/login", sent.app_key, "fake-user", "fake-password"}, *post,
                                          [](std::chrono::milliseconds) {});
    if (!answer) return answer.error();
    return (*answer)["status"] == 200 ? "ok" : "status " + (*answer)["status"].dump();
}

std::string through_keepalive(const std::string& base, const net::RootCertificates& roots, const Sent& sent) {
    auto client = session::keepalive_native::KeepAliveClient::create(
        {.connect_timeout = 2s, .request_timeout = 5s, .roots = roots});
    if (!client) return client.error();
    auto answer = (*client)->post(
        {base + "/api/keepAlive", {{"X-Application", sent.app_key}, {"X-Authentication", sent.token}}});
    if (!answer) return answer.error();
    if (answer->status != 200) return "status " + std::to_string(answer->status);
    // A 200 whose body could not be kept still has a status, so it is neither an error nor "ok".
    // The body cap test relies on this third outcome.
    return answer->body ? "ok" : "unread";
}

struct Client {
    const char* name;
    Send send;
};
const Client kOrders{"order client", through_orders};
const Client kFormLogin{"form login", through_form_login};
const Client kKeepAlive{"keep-alive", through_keepalive};

// Sets environment variables for one test and puts back what was there.
class ScopedEnvironment {
public:
    // Lists the names in pairs with their new values; nullopt means the variable is unset for the
    // test. Name each variable once: a second entry would save the test's own value and restore
    // that one last.
    explicit ScopedEnvironment(std::vector<std::pair<std::string, std::optional<std::string>>> values) {
        for (auto& [name, value] : values) {
            // The old value is copied before put() runs, because a later setenv may invalidate the
            // pointer getenv returned. A variable that was unset is saved as nullopt, so it is
            // unset again afterwards and not left as an empty string.
            const char* old = std::getenv(name.c_str());
            saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            put(name, value);
        }
    }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) put(name, value);
    }

private:
    static void put(const std::string& name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// A loopback port nothing listens on.
int closed_port() {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, which lets the system pick a free one; getsockname then reads back
    // which it was. The socket is closed without ever listening, so a connection to that port is
    // refused.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(socket);
    return ntohs(address.sin_port);
}

class ExchangeClients : public ::testing::Test {
protected:
    // Each test gets its own server, so request and connection counts start at zero and the tests
    // can compare them with exact numbers.
    void SetUp() override {
        fake_exchange::Scenario scenario;
        scenario.lifetime = 60s;
        scenario.markets = {fake_exchange::sample_market()};
        auto started = fake_exchange::FakeExchange::start(scenario);
        ASSERT_TRUE(started.ok()) << (started.ok() ? "" : started.error());
        fake = std::move(*started);
        base = "https://127.0.0.1:" + std::to_string(fake->https_port());
        // The fake signs with its own CA, so a client given any other roots fails the handshake.
        roots = test_support::fake_exchange_roots(*fake);
    }

    std::string send(const Client& client, const Sent& sent = {}) { return client.send(base, roots, sent); }

    std::unique_ptr<fake_exchange::FakeExchange> fake;
    std::string base;
    net::RootCertificates roots;
};

// A line break in a header value would add headers, or smuggle a second request onto the
// connection; the value is refused before anything is sent.
TEST_F(ExchangeClients, AHeaderValueWithAControlCharacterIsRefusedBeforeAnyRequest) {
    // Written out unchecked, this would end the X-Application line after "abc" and start a header
    // of its own.
    const std::string injected = "abc\r\nX-Injected: 1";
    const struct {
        const Client& client;
        Sent sent;
        std::string outcome;
    } cases[] = {
        {kOrders, {.app_key = injected}, "BLOCKED|the X-Application header holds a control character"},
        {kOrders, {.token = injected}, "BLOCKED|the X-Authentication header holds a control character"},
        {kOrders, {.token = "abc\n"}, "BLOCKED|the X-Authentication header holds a control character"},
        {kFormLogin, {.app_key = injected}, "BLOCKED|the X-Application header holds a control character"},
        {kKeepAlive, {.app_key = injected}, "the X-Application header holds a control character"},
        {kKeepAlive, {.token = "abc\x7f"}, "the X-Authentication header holds a control character"},
    };
    // The order client and the form login put a "BLOCKED|" class before the text, while the
    // keep-alive client reports the bare text, hence the two spellings in the table.
    for (const auto& c : cases) EXPECT_EQ(send(c.client, c.sent), c.outcome) << c.client.name;
    EXPECT_TRUE(fake->requests().empty());
    // No connection is stricter than no request: the check has to come before the TCP connect, not
    // just before the request is written.
    EXPECT_EQ(fake->connection_count(fake_exchange::Service::https), 0u);
}

TEST_F(ExchangeClients, NoProxyIsTakenFromTheEnvironment) {
    // Nothing listens at the proxy address, so a client that obeyed one of these variables would
    // fail to connect. An "ok" therefore proves the variable was ignored.
    const std::string proxy = "http://127.0.0.1:" + std::to_string(closed_port());
    const ScopedEnvironment environment({{"https_proxy", proxy},
                                         {"HTTPS_PROXY", proxy},
                                         {"all_proxy", proxy},
                                         {"ALL_PROXY", proxy},
                                         {"no_proxy", std::nullopt},
                                         {"NO_PROXY", std::nullopt}});
    for (const Client& client : {kOrders, kFormLogin, kKeepAlive}) EXPECT_EQ(send(client), "ok") << client.name;
    EXPECT_EQ(fake->requests().size(), 3u);
}

TEST_F(ExchangeClients, AnAnswerBodyOverTheCapIsRefused) {
    // Each client is tried at the cap and one byte above it, which pins the limit as inclusive.
    // The body is all "x", so at the cap the order client has read it whole and then fails to
    // decode it as JSON, while the other two accept it. Above the cap the order client reports
    // AMBIGUOUS, because its request had already gone out.
    const struct {
        const Client& client;
        std::size_t body_bytes;
        std::string outcome;  // its beginning
    } cases[] = {
        {kOrders, net::kMaxBodyBytes, "DECODE|attempt 1: "},
        {kOrders, net::kMaxBodyBytes + 1, "AMBIGUOUS|attempt 1 body read: the answer is larger than 16 MiB"},
        {kFormLogin, net::kMaxBodyBytes, "ok"},
        {kFormLogin, net::kMaxBodyBytes + 1, "CONNECT|the answer is larger than 16 MiB"},
        {kKeepAlive, net::kMaxBodyBytes, "ok"},
        {kKeepAlive, net::kMaxBodyBytes + 1, "unread"},
    };
    for (const auto& c : cases) {
        fake->clear_faults();
        fake_exchange::FaultRule huge;
        huge.kind = fake_exchange::FaultKind::http_status;
        huge.status = 200;
        huge.body = std::string(c.body_bytes, 'x');
        // The oversized answer is served once. A client that asked again would get the normal
        // answer, which would change both the outcome and the request count below.
        huge.times = 1;
        fake->add_fault(std::move(huge));
        const std::string outcome = send(c.client);
        // Just the start is compared, because the decode error goes on with parser text. The
        // failure message is cut to 200 characters for the same reason.
        EXPECT_TRUE(outcome.starts_with(c.outcome)) << c.client.name << " " << c.body_bytes << ": " << outcome.substr(0, 200);
    }
    // Three clients times two sizes gives six.
    EXPECT_EQ(fake->requests().size(), 6u) << "no answer is asked for again";
}

// Trust comes from the roots a client was given, never from the system's store or the
// environment.
TEST_F(ExchangeClients, OnlyTheGivenRootsAreTrusted) {
    stream_test::ScratchDir dir;
    auto ca_file = fake->write_ca_file(dir.root());
    ASSERT_TRUE(ca_file.ok()) << ca_file.error();
    // These are the variables OpenSSL's default lookup reads. Pointing them at the fake's CA means
    // a client that fell back on that lookup would accept the server, and the refusal below would
    // not happen.
    const ScopedEnvironment environment({{"SSL_CERT_FILE", ca_file->string()}, {"SSL_CERT_DIR", dir.root().string()}});
    auto public_only = net::RootCertificates::compiled_in();
    ASSERT_TRUE(public_only.ok());
    for (const Client& client : {kOrders, kFormLogin, kKeepAlive}) {
        // Calls the client directly and not through send(), which would pass the fixture's roots.
        const std::string refused = client.send(base, *public_only, {});
        EXPECT_NE(refused.find("certificate"), std::string::npos) << client.name << ": " << refused;
        // The same client succeeds once it holds the fake's CA, so the refusal above came from the
        // roots and not from a broken server.
        EXPECT_EQ(send(client), "ok") << client.name;
    }
    // A refused handshake leaves no request behind, so just the three accepted calls are counted.
    EXPECT_EQ(fake->requests().size(), 3u);
}

}  // namespace
