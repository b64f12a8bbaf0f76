/*
 * Checks the dialer over real TLS connections to an exchange run by the test. Dials and reads are
 * coroutines on the fixture's I/O thread, while the test thread starts them through run and waits
 * on futures. A dial that succeeds leaves a reader and a writer in slots and marks the global
 * state connected; one that fails must leave both slots empty. The seams replace name lookup,
 * waiting, logging and the stop signal, so the tests control time and can see what was logged.
 */
#include "stream/dial.h"
#include "stream/global_state.h"
#include "stream/request_lines.h"
#include "stream/stream_statics.h"

#include "fake_exchange/fake_exchange.h"

#include <asio/co_spawn.hpp>
#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/detached.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <future>
#include <thread>

namespace {

using namespace std::chrono_literals;
using fake_exchange::FakeExchange;
using fake_exchange::FaultKind;
using fake_exchange::Service;

struct LogLine {
    std::string event;
    std::string detail;
    bool operator==(const LogLine&) const = default;
};

// A dialer against one fake exchange: every name resolves to its stream port on 127.0.0.1,
// and waits are a hundredth of what they are asked to be.
class Dial : public ::testing::Test {
protected:
    void SetUp() override {
        fake_exchange::Scenario scenario;
        scenario.lifetime = 60s;
        scenario.markets = {fake_exchange::sample_market("1.200806927")};
        // Lets the exchange accept the order clock that the first test puts into the global state
        // to resume from.
        scenario.stream.known_clocks = {"order-clock"};
        auto started = FakeExchange::start(std::move(scenario));
        ASSERT_TRUE(started.ok()) << started.error();
        exchange = std::move(*started);
        worker = std::thread([this] { io.run(); });
    }

    // The thread is joined while the context it runs still exists; destroying a joinable thread
    // would end the process. The global state is reset last, when no routine can write to it any
    // more.
    void TearDown() override {
        slots = {};
        guard.reset();
        io.stop();
        worker.join();
        stream::safe_lock_global().state = stream::GlobalState{};
    }

    // The compiled-in roots do not cover the exchange's own certificate authority, so its
    // certificate is added for dials that are meant to succeed.
    net::RootCertificates roots_with_test_ca() const {
        auto roots = net::RootCertificates::compiled_in();
        EXPECT_TRUE(roots.ok());
        EXPECT_TRUE(roots->add_pem(exchange->ca_pem()).ok());
        return std::move(*roots);
    }

    stream::DialSeams seams(bool scaled_waits = true) {
        const std::uint16_t port = exchange->stream_port();
        return {
            .resolve = [port](std::string, std::string) -> asio::awaitable<util::Result<stream::Endpoints>> {
                co_return stream::Endpoints{{asio::ip::make_address("127.0.0.1"), port}};
            },
            .sleep = scaled_waits ? stream::Sleep([](std::chrono::milliseconds wait) -> asio::awaitable<void> {
                co_await stream::sleep_for(wait / 100);
            })
                                  : stream::Sleep(stream::sleep_for),
            .log = [this](std::string_view event, std::string_view detail) {
                // Lines are written on the I/O thread and read on the test thread, so both sides
                // take this lock.
                const std::lock_guard lock(log_mutex);
                log.push_back({std::string(event), std::string(detail)});
            },
            .stop = {&stop_requested, &stop_notify},
        };
    }

    static stream::SubscriptionParams params(std::string ssoid = "fake-session-token",
                                             std::string market_ids = "\"1.200806927\"") {
        return {"fake-app-key", std::move(ssoid), "stream-api.test", "443", std::move(market_ids), false, false};
    }

    std::future<util::Result<util::Unit>> start_dial(const stream::StreamDialer& dialer,
                                                     const stream::SubscriptionParams& with,
                                                     std::chrono::milliseconds timeout = stream::kConnectTimeout) {
        return run(dialer.dial(slots, with, timeout));
    }

    // Waits at most 10 s, so a dial that hangs becomes an error. Giving up does not block, because
    // a future that comes from a promise does not wait when it is destroyed.
    util::Result<util::Unit> dial(const stream::StreamDialer& dialer, const stream::SubscriptionParams& with) {
        auto done = start_dial(dialer, with);
        if (done.wait_for(10s) != std::future_status::ready) return util::err("the dial never finished");
        return done.get();
    }

    // A copy of the next line: the reader's own lasts only until its next read.
    util::Result<std::string> read_line() {
        auto line = run(slots.reader->read_line());
        if (line.wait_for(5s) != std::future_status::ready) return util::err("no line");
        auto read = line.get();
        if (!read.ok()) return util::err(read.error());
        return std::string(*read);
    }

    // Runs a routine on the test's I/O thread.
    template <class T>
    std::future<T> run(asio::awaitable<T> routine) {
        // Shared with the routine, so the promise still exists when a late result comes in after
        // the caller has stopped waiting.
        auto promise = std::make_shared<std::promise<T>>();
        auto future = promise->get_future();
        asio::co_spawn(
            io,
            [promise, routine = std::move(routine)]() mutable -> asio::awaitable<void> {
                promise->set_value(co_await std::move(routine));
            },
            asio::detached);
        return future;
    }

    // The lines the exchange has read, once it has read `count` of them (or after 5 s).
    std::vector<std::string> lines_sent(std::size_t count) const {
        std::vector<std::string> lines;
        for (int i = 0; i < 1000; ++i) {
            // Each round reads the whole list afresh. A count of 0 is met by the first look, so
            // that call does not wait.
            lines.clear();
            for (const auto& line : exchange->stream_lines()) lines.push_back(line.line);
            if (lines.size() >= count) break;
            std::this_thread::sleep_for(5ms);
        }
        return lines;
    }

    std::vector<LogLine> logged() {
        const std::lock_guard lock(log_mutex);
        return log;
    }

    std::unique_ptr<FakeExchange> exchange;
    // Declared ahead of the guard, the slots and the notification, which use it and are destroyed
    // before it.
    asio::io_context io;
    // Without the guard the thread's run would return at once, since no dial has been started yet.
    asio::executor_work_guard<asio::io_context::executor_type> guard = asio::make_work_guard(io);
    std::thread worker;
    stream::ConnectionSlots slots;
    std::atomic<bool> stop_requested{false};
    stream::Notification stop_notify{io.get_executor()};
    std::mutex log_mutex;
    std::vector<LogLine> log;
};

fake_exchange::FaultRule stream_fault(FaultKind kind, int times = 1) {
    fake_exchange::FaultRule rule;
    rule.service = Service::stream;
    rule.kind = kind;
    rule.times = times;
    return rule;
}

TEST_F(Dial, ConnectsAuthenticatesAndSubscribesWithoutWaitingForAnswers) {
    {
        // The block ends the lock before the dial, which takes the same state to mark it
        // connected.
        auto global = stream::safe_lock_global();
        global->order_clk = "order-clock";
    }
    // Any value other than 0 would do; it shows that a new connection resets the heartbeat time.
    stream::HEARTBEAT_SENT_AT_MONO_MS.store(77);
    const auto epoch = stream::SOCKET_EPOCH.load();
    const stream::StreamDialer dialer(roots_with_test_ca(), seams());

    ASSERT_TRUE(dial(dialer, params("  fake-session-token \t")).ok());

    ASSERT_TRUE(slots.reader && slots.writer);
    EXPECT_EQ(stream::SOCKET_EPOCH.load(), epoch + 1);
    EXPECT_EQ(stream::HEARTBEAT_SENT_AT_MONO_MS.load(), 0u);
    EXPECT_EQ(stream::LAST_HEARTBEAT_RTT_MS.load(), stream::kUnknownMs);
    {
        auto global = stream::safe_lock_global();
        EXPECT_TRUE(global->stream_connected);
        EXPECT_TRUE(global->last_message_at);
    }
    // The length is that of the trimmed token, 18 characters without the spaces and the tab around
    // it. The token itself is not logged.
    EXPECT_EQ(logged(), (std::vector<LogLine>{{"stream-auth", "ssoidLen=18"}}));

    // The exchange's answers are there to be read: its greeting, then one status per request.
    std::vector<nlohmann::json> statuses;
    // Other messages may stand between the answers, so up to 20 lines are read to find three
    // statuses.
    for (int i = 0; i < 20 && statuses.size() < 3; ++i) {
        auto line = read_line();
        ASSERT_TRUE(line.ok()) << line.error();
        ASSERT_TRUE(line->ends_with("\r\n")) << *line;
        const auto message = nlohmann::json::parse(*line);
        if (i == 0) {
            EXPECT_EQ(message["op"], "connection");
        }
        if (message["op"] == "status") statuses.push_back(message);
    }
    ASSERT_EQ(statuses.size(), 3u);
    for (const auto& status : statuses) EXPECT_EQ(status["statusCode"], "SUCCESS") << status.dump();

    // The requests go out in this order, with the token trimmed. The order subscription carries
    // the saved clock, with no initial one, while the market subscription has neither.
    EXPECT_EQ(lines_sent(3),
              (std::vector<std::string>{
                  stream::authentication_line("fake-app-key", "fake-session-token"),
                  stream::market_subscription_line("\"1.200806927\"", {}),
                  stream::order_subscription_line({std::nullopt, "order-clock"}),
              }));
}

TEST_F(Dial, AnEmptyMarketTextSubscribesThePlaceholderAndNoOrders) {
    const stream::StreamDialer dialer(roots_with_test_ca(), seams());
    ASSERT_TRUE(dial(dialer, params("fake-session-token", "  ")).ok());
    // A market list of spaces counts as empty, so authentication and the market request are the
    // only two lines.
    const auto sent = lines_sent(2);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NE(sent[1].find("\"marketIds\":[\"1.0\"]"), std::string::npos) << sent[1];
}

TEST_F(Dial, ABlankTokenConnectsWritesNothingAndCloses) {
    const stream::StreamDialer dialer(roots_with_test_ca(), seams());
    const auto result = dial(dialer, params(" \t "));
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error(), "refusing to authenticate with an empty session token");
    EXPECT_FALSE(slots.reader || slots.writer);
    EXPECT_EQ(logged(), (std::vector<LogLine>{{"stream-auth-blocked", "reason=empty-ssoid"}}));
    // The connection is made before the token is looked at, so the exchange counts one connection
    // but has read no line.
    EXPECT_EQ(exchange->connection_count(Service::stream), 1u);
    EXPECT_TRUE(lines_sent(0).empty());
    EXPECT_FALSE(stream::safe_lock_global()->stream_connected);
}

TEST_F(Dial, AStalledHandshakeTimesOutWithTheConfiguredTime) {
    exchange->add_fault(stream_fault(FaultKind::no_handshake, 1));
    const stream::StreamDialer dialer(roots_with_test_ca(), seams());
    for (const auto timeout : {stream::kConnectTimeout, stream::kLateReconnectConnectTimeout}) {
        if (timeout == stream::kLateReconnectConnectTimeout) {
            // Each rule stalls one connection, so the second dial needs a rule of its own.
            exchange->add_fault(stream_fault(FaultKind::no_handshake, 1));
        }
        auto done = start_dial(dialer, params(), timeout);
        ASSERT_EQ(done.wait_for(10s), std::future_status::ready);
        const auto result = done.get();
        ASSERT_FALSE(result.ok());
        // The text names the time that was asked for, although the scaled wait took only a
        // hundredth of it.
        EXPECT_EQ(result.error(), "connect timed out after " + std::to_string(timeout.count()) + "ms");
        EXPECT_FALSE(slots.reader || slots.writer);
    }
}

// Trust comes from the roots the dialer was built with, never from the environment.
TEST_F(Dial, OnlyTheGivenRootsAreTrusted) {
    // OpenSSL's default lookup reads the two variables set below. A dialer that used it would
    // accept the exchange, and the first case would fail.
    auto ca_file = exchange->write_ca_file(std::filesystem::temp_directory_path());
    ASSERT_TRUE(ca_file.ok()) << ca_file.error();
    ::setenv("SSL_CERT_FILE", ca_file->c_str(), 1);
    ::setenv("SSL_CERT_DIR", ca_file->parent_path().c_str(), 1);

    auto public_only = net::RootCertificates::compiled_in();
    ASSERT_TRUE(public_only.ok());
    // Makes sure that the first case is refused by a full set of roots and not by an empty one.
    EXPECT_GT(public_only->size(), 100u);
    const struct {
        const char* name;
        bool test_ca;
        std::optional<FaultKind> fault;
    } cases[] = {
        {"public roots only", false, std::nullopt},
        {"certificate from another CA", true, FaultKind::untrusted_certificate},
        {"certificate for another name", true, FaultKind::wrong_name},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fault) exchange->add_fault(stream_fault(*c.fault, 1));
        const stream::StreamDialer dialer(c.test_ca ? roots_with_test_ca() : *public_only, seams());
        const auto result = dial(dialer, params());
        ASSERT_FALSE(result.ok());
        EXPECT_NE(result.error().find("certificate verify failed"), std::string::npos) << result.error();
        EXPECT_FALSE(slots.reader || slots.writer);
    }
    // After three failed handshakes no line has arrived, so the token was not sent to a server
    // that did not pass the check.
    EXPECT_TRUE(lines_sent(0).empty());
    ::unsetenv("SSL_CERT_FILE");
    ::unsetenv("SSL_CERT_DIR");
    std::filesystem::remove(*ca_file);
}

TEST_F(Dial, AStopEndsTheDialAtOnce) {
    exchange->add_fault(stream_fault(FaultKind::no_handshake, -1));
    // Real waits and an hour to connect: only the stop can end these dials.
    const stream::StreamDialer dialer(roots_with_test_ca(), seams(false));
    auto during = start_dial(dialer, params(), std::chrono::hours(1));
    // Waits up to a second for the exchange to count the connection, so that the stop comes in the
    // middle of the handshake.
    for (int i = 0; i < 200 && exchange->connection_count(Service::stream) == 0; ++i) std::this_thread::sleep_for(5ms);
    stop_notify.notify_one();  // a notification without the flag is not a stop
    ASSERT_EQ(during.wait_for(50ms), std::future_status::timeout);
    // The flag is set before the notification, because the dial that wakes up looks at the flag to
    // tell a stop from a stray call.
    stop_requested.store(true);
    stop_notify.notify_one();
    ASSERT_EQ(during.wait_for(10s), std::future_status::ready);
    EXPECT_EQ(during.get().error(), "dial aborted (stop requested)");

    // No new notification is sent; the flag that is still set has to end this dial.
    auto already_stopped = start_dial(dialer, params(), std::chrono::hours(1));
    ASSERT_EQ(already_stopped.wait_for(10s), std::future_status::ready);
    EXPECT_EQ(already_stopped.get().error(), "dial aborted (stop requested)");
    EXPECT_FALSE(slots.reader || slots.writer);
}

TEST_F(Dial, FailuresBeforeTheHandshakeCarryTheirOwnText) {
    const stream::StreamDialer dialer(roots_with_test_ca(), seams());
    auto bad_name = params();
    // The space makes the name invalid, and the error quotes the name as it was given.
    bad_name.stream_url = "stream api.test";
    EXPECT_EQ(dial(dialer, bad_name).error(),
              "Invalid DNS name 'stream api.test': the name holds a character that a DNS name cannot");

    // With the listener closed, the system's own error is passed on without any words in front.
    ASSERT_TRUE(exchange->set_listening(Service::stream, false).ok());
    EXPECT_EQ(dial(dialer, params()).error(), "Connection refused");
}

TEST(ServerName, DnsNamesAndAddressesPassOthersSayWhy) {
    const struct {
        const char* host;
        // No value means that the name can be used. Addresses pass as well, and so does a name
        // with one dot at its end, while two dots in a row leave an empty label.
        std::optional<std::string> problem;
    } cases[] = {
        {"stream-api.betfair.com", std::nullopt},
        {"stream-api.betfair.com.", std::nullopt},
        {"127.0.0.1", std::nullopt},
        {"::1", std::nullopt},
        {"", "the name is empty"},
        {"a..b", "the name has an empty label"},
        {"-a.b", "a label starts or ends with a hyphen"},
        {"a/b", "the name holds a character that a DNS name cannot"},
        {"https://stream-api.betfair.com", "the name holds a character that a DNS name cannot"},
    };
    for (const auto& c : cases) EXPECT_EQ(stream::server_name_problem(c.host), c.problem) << c.host;
    // 64 characters are one more than a label may have.
    EXPECT_EQ(stream::server_name_problem(std::string(64, 'a') + ".com"), "a label is longer than 63 characters");
}

}  // namespace
