/*
 * Runs the connection supervisor against a fake exchange over real local sockets, while its
 * deadlines follow a clock the test moves by hand. The fixture starts the supervisor as a
 * coroutine on a worker thread; the test thread pushes commands into its queue, steps the clock,
 * and compares the answers, the recorded dials, log lines, events and stream lines, and what the
 * exchange received. Records written on the worker are read under one mutex. Connection state,
 * market subscriptions and stop flags are process-wide, so they are reset around each test. The
 * queue must be closed and the supervisor finished before the io_context stops.
 */
#include "stream/connection_supervisor.h"
#include "stream/dial.h"
#include "stream/global_state.h"
#include "stream/line_splitter.h"
#include "stream/market_subscriptions.h"
#include "stream/publish_latency.h"
#include "stream/stream_flags.h"
#include "stream/stream_line_stage.h"
#include "stream/stream_statics.h"

#include "fake_exchange/fake_exchange.h"

#include <asio/co_spawn.hpp>
#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <iostream>
#include <thread>

namespace {

using namespace std::chrono_literals;
using fake_exchange::FakeExchange;

// Time that moves only when the test says so; waits poll it.
struct ManualClock {
    // Milliseconds added since origin. The test thread writes it while the worker reads it, hence
    // the atomic.
    std::atomic<std::int64_t> offset_ms{0};
    const stream::MonoInstant origin = stream::MonoClock::now();
    // Polls that found the deadline still ahead: the supervisor is idle, waiting.
    std::atomic<std::uint64_t> waiting_polls{0};

    // Deadlines are real MonoInstants based on origin, so they compare correctly with instants the
    // supervisor computes from this same clock.
    stream::MonoInstant now() const { return origin + std::chrono::milliseconds(offset_ms.load()); }

    // The returned functions keep pointers to this clock and to jitter, so both must outlive the
    // supervisor. mono_ms is the offset plus one: it reads 1, not 0, before the first step.
    stream::SupervisorClock seam(std::atomic<std::uint64_t>& jitter) {
        return {
            .now = [this] { return now(); },
            .mono_ms = [this] { return static_cast<std::uint64_t>(offset_ms.load()) + 1; },
            .wall_ms = [] { return std::int64_t{1}; },
            .jitter_nanos = [&jitter] { return jitter.load(); },
            .wait_until = [this](stream::MonoInstant deadline) -> asio::awaitable<void> {
                // The deadline is in manual time but the pause between polls is real. A step of
                // the clock is therefore noticed at the next poll, about a millisecond later,
                // without a wake-up from the test.
                while (now() < deadline) {
                    // A cancelled wait has to end by itself: with the clock standing still its
                    // deadline might never come, and whoever cancelled it would wait on.
                    auto state = co_await asio::this_coro::cancellation_state;
                    if (state.cancelled() != asio::cancellation_type::none) co_return;
                    waiting_polls.fetch_add(1);
                    co_await stream::sleep_for(1ms);
                }
            },
        };
    }

    // Returns once the supervisor waits again with the present time seen, so that what the
    // last step started (a dial, a write) has finished, however loaded the machine is.
    void settle() const {
        // Two further polls are needed, not one. The first may belong to a comparison made just
        // before the clock moved; the second began after it and so saw the present time. The loop
        // gives up after 5000 sleeps of 1 ms without reporting a failure.
        const std::uint64_t before = waiting_polls.load();
        for (int i = 0; i < 5000 && waiting_polls.load() < before + 2; ++i) std::this_thread::sleep_for(1ms);
    }
};

// One dial attempt: the manual time at which it began and the connect timeout the supervisor chose
// for it.
struct Dialled {
    std::int64_t at_ms;
    std::chrono::milliseconds timeout;
};

// Owns both ends of the conversation and the records between them. A test calls start() once,
// talks to the supervisor through ask(), tick() or commands, and waits with eventually() for
// effects that arrive from the worker or the exchange.
class Supervisor : public ::testing::Test {
protected:
    void SetUp() override {
        // Done here as well as in TearDown, so a test does not depend on what ran earlier in the
        // process.
        reset_shared_state();
        fake_exchange::Scenario scenario;
        scenario.lifetime = 60s;
        scenario.markets = {fake_exchange::sample_market("1.200806927"), fake_exchange::sample_market("1.300")};
        auto started = FakeExchange::start(std::move(scenario));
        ASSERT_TRUE(started.ok()) << started.error();
        exchange = std::move(*started);
        // The work guard keeps run() from returning while nothing is queued, which is the case
        // until start() spawns the supervisor.
        worker = std::thread([this] { io.run(); });
    }

    void TearDown() override {
        if (HasFailure()) {
            // The supervisor is still running at this point and may be appending to these records.
            const std::lock_guard lock(mutex);
            for (const auto& line : logged) std::cerr << "logged: " << line << "\n";
            for (const auto& line : events) std::cerr << "event: " << line << "\n";
            for (const auto& dial : dials) std::cerr << "dialled at " << dial.at_ms << "\n";
            for (const auto& line : passed) std::cerr << "passed: " << line.substr(0, 160);
        }
        // The queue is null if the test never called start(); then there is no supervisor to wait
        // for. Closing it makes the supervisor return, and that needs the worker still running, so
        // this wait comes before io.stop().
        if (commands) {
            commands->close();
            EXPECT_EQ(ended.wait_for(10s), std::future_status::ready) << "the supervisor did not end";
        }
        guard.reset();
        io.stop();
        worker.join();
        reset_shared_state();
    }

    static void reset_shared_state() {
        stream::safe_lock_global().state = stream::GlobalState{};
        stream::lock_market_subscriptions()->clear();
        stream::STOP_REQUESTED.store(false);
        stream::reset_connection_statics();
        stream::forget_publish_time();
    }

    // Adds the exchange's own certificate authority to the compiled-in roots, so the dialer can
    // verify the fake server. The check is an EXPECT because gtest's ASSERT macros need a function
    // returning void.
    net::RootCertificates roots() const {
        auto roots = net::RootCertificates::compiled_in();
        EXPECT_TRUE(roots.ok() && roots->add_pem(exchange->ca_pem()).ok());
        return std::move(*roots);
    }

    // Starts the supervisor with the commands already queued.
    void start(std::vector<stream::ConnCmd> queued = {}) {
        // The commands are pushed before the coroutine is spawned, so the supervisor finds them
        // together and handles them as one batch. Tests of coalescing and of stop rely on this.
        commands = std::make_shared<stream::CommandQueue>(io.get_executor());
        for (auto& command : queued) commands->push(std::move(command));
        // The resolver below ignores the host and port it is asked for and gives the loopback
        // address with this port, so the made-up name in params() never reaches DNS.
        const std::uint16_t port = exchange->stream_port();
        dialer = std::make_shared<stream::StreamDialer>(
            roots(), stream::DialSeams{
                         .resolve = [port](std::string, std::string) -> asio::awaitable<util::Result<stream::Endpoints>> {
                             co_return stream::Endpoints{{asio::ip::make_address("127.0.0.1"), port}};
                         },
                         .sleep = stream::sleep_for,
                         .log = [](std::string_view, std::string_view) {},
                         .stop = {&dial_stop, &dial_stop_notify},
                     });
        auto stage = std::make_shared<stream::StreamLineStage>([this](std::string_view lines, bool, stream::MonoInstant) {
            const std::lock_guard lock(mutex);
            for (std::size_t start = 0; start < lines.size();) {
                // Cuts after the line feed, keeping it. Without one, find gives npos and the
                // minimum falls back to the last index, so the rest is taken whole: for "a\nb" the
                // ends are 2 and then 3, giving "a\n" and "b".
                const std::size_t end = std::min(lines.find('\n', start), lines.size() - 1) + 1;
                passed.emplace_back(lines.substr(start, end - start));
                start = end;
            }
        });
        stream::SupervisorSeams seams{
            .clock = clock.seam(jitter),
            .dial = [this](stream::ConnectionSlots& slots, stream::SubscriptionParams params,
                           std::chrono::milliseconds timeout) -> asio::awaitable<util::Result<util::Unit>> {
                {
                    // Recorded before dialling, so at_ms is the start of the attempt and failed
                    // dials count too. The inner scope frees the mutex before the co_await; held
                    // across it, the lock would block the test thread for the whole dial.
                    const std::lock_guard lock(mutex);
                    dials.push_back({clock.offset_ms.load(), timeout});
                }
                co_return co_await dialer->dial(slots, std::move(params), timeout);
            },
            .log = [this](std::string_view event, std::string_view detail) {
                const std::lock_guard lock(mutex);
                // Event and detail are joined by one space, which is the form the tests compare,
                // as in "connected via=reconnect".
                logged.push_back(std::string(event) + " " + std::string(detail));
            },
            .emit = [this](std::string event, nlohmann::json payload) {
                const std::lock_guard lock(mutex);
                events.push_back(event + " " + payload.dump());
            },
            // Through the application's stage, so a read's lines must reach the sink before
            // the next read, however long the stream then stays quiet.
            .sink = [stage](std::string_view line, bool urgent, stream::MonoInstant arrived_at) {
                stage->add(line, urgent, arrived_at);
            },
            .read_drained = [stage] { stage->hand_over(); },
            .on_tick = [this] { ++ticks; },
            .on_invalid_session = {},
            .shutting_down = [] { return false; },
            .version = "9.9.9",
        };
        auto done = std::make_shared<std::promise<void>>();
        ended = done->get_future();
        // The completion handler fulfils the promise whether the coroutine returned or threw, and
        // ignores the exception: `ended` tells that the supervisor finished, not how.
        asio::co_spawn(io, stream::connection_supervisor(std::move(seams), commands),
                       [done](std::exception_ptr) { done->set_value(); });
    }

    using Answer = std::future<util::Result<std::string>>;

    // Sets answer to the future of the command it returns. An empty reply becomes the error
    // "dropped", so a test can tell it from a real answer instead of dereferencing nothing.
    static stream::Reconcile reconcile(std::string markets, bool force, Answer& answer) {
        auto promise = std::make_shared<std::promise<util::Result<std::string>>>();
        answer = promise->get_future();
        return stream::Reconcile{
            params(std::move(markets)),
            stream::ReconcileReply([promise](std::optional<util::Result<std::string>> reply) {
                promise->set_value(reply ? std::move(*reply) : util::Result<std::string>(util::err("dropped")));
            }),
            force};
    }

    // markets is the already joined list of quoted ids, for example "\"1.300\"" for one market, in
    // the form the supervisor keeps as market_ids.
    static stream::SubscriptionParams params(std::string markets) {
        return {"fake-app-key", "fake-session-token", "stream-api.test", "443", std::move(markets), false, false};
    }

    // Sends one reconcile and blocks the test thread for up to 10 s of real time. Timeout, error
    // and success all come back as text, so a single comparison covers them and a failure prints
    // its cause.
    std::string ask(std::string markets, bool force = false) {
        Answer answer;
        commands->push(reconcile(std::move(markets), force, answer));
        if (answer.wait_for(10s) != std::future_status::ready) return "no answer";
        auto result = answer.get();
        return result ? *result : "error: " + result.error();
    }

    // Moves the clock one tick ahead and waits until the supervisor served it.
    void tick(std::chrono::milliseconds by = 2s) {
        // Read before the clock moves; afterwards the tick could already have been served and the
        // loop would wait for a second one.
        const int before = ticks.load();
        clock.offset_ms += by.count();
        for (int i = 0; i < 2000 && ticks.load() == before; ++i) std::this_thread::sleep_for(1ms);
        // A failed ASSERT leaves tick() alone, not the calling test, which runs on with the
        // failure recorded.
        ASSERT_GT(ticks.load(), before) << "no tick";
        // on_tick may fire before the work of that tick is done, so wait until the supervisor is
        // idle again.
        clock.settle();
    }

    template <class Predicate>
    bool eventually(Predicate predicate) {
        // At most 1000 tries 5 ms apart, about five seconds of real time. The predicate runs on
        // the test thread, possibly many times, and takes its own locks.
        for (int i = 0; i < 1000; ++i) {
            if (predicate()) return true;
            std::this_thread::sleep_for(5ms);
        }
        return false;
    }

    // Matches the start of a line, for events whose detail varies; logged_line wants the whole
    // line.
    std::size_t count_logged(const std::string& prefix) {
        const std::lock_guard lock(mutex);
        return std::count_if(logged.begin(), logged.end(), [&](const std::string& line) { return line.starts_with(prefix); });
    }
    bool logged_line(const std::string& line) {
        const std::lock_guard lock(mutex);
        return std::find(logged.begin(), logged.end(), line) != logged.end();
    }
    // Counts lines that came through the stage to the sink, that is, what the application would
    // have been given.
    std::size_t count_passed(const std::string& fragment) {
        const std::lock_guard lock(mutex);
        return std::count_if(passed.begin(), passed.end(),
                             [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
    }
    // Counts lines the exchange has read from the client. They come from the exchange, not from
    // the fixture's records, so the fixture's mutex is not taken.
    std::size_t count_sent(const std::string& fragment) const {
        const auto lines = exchange->stream_lines();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const auto& line) { return line.line.find(fragment) != std::string::npos; });
    }
    // The market subscription the exchange read on its `connection`th connection; it reads
    // what was sent on its own time.
    std::optional<std::string> market_subscription_on(std::size_t connection) {
        std::optional<std::string> subscription;
        eventually([&] {
            // Later matches overwrite earlier ones, so the newest subscription read so far on that
            // connection is returned. Connections count from 1: after one drop, the reconnect is
            // number 2.
            for (const auto& line : exchange->stream_lines()) {
                if (line.connection == connection && line.line.find("marketSubscription") != std::string::npos) {
                    subscription = line.line;
                }
            }
            return subscription.has_value();
        });
        return subscription;
    }
    // Returns a copy, so the caller can index it while the worker goes on adding dials.
    std::vector<Dialled> dialled() {
        const std::lock_guard lock(mutex);
        return dials;
    }
    bool connected() { return stream::safe_lock_global()->stream_connected; }

    std::unique_ptr<FakeExchange> exchange;
    // Declared before the guard and the notification, whose initialisers use it: members are built
    // in declaration order and destroyed in reverse.
    asio::io_context io;
    asio::executor_work_guard<asio::io_context::executor_type> guard = asio::make_work_guard(io);
    std::thread worker;
    ManualClock clock;
    // Nanoseconds handed to the backoff as its random part. Zero by default, which makes the
    // delays repeatable.
    std::atomic<std::uint64_t> jitter{0};
    // Stays false in these tests, so no dial is ended through it.
    std::atomic<bool> dial_stop{false};
    stream::Notification dial_stop_notify{io.get_executor()};
    std::shared_ptr<stream::StreamDialer> dialer;
    // Null until start(); TearDown uses that to see whether a supervisor exists.
    std::shared_ptr<stream::CommandQueue> commands;
    std::future<void> ended;
    std::atomic<int> ticks{0};
    // Guards the four vectors below, which the worker fills and the test thread reads or clears.
    std::mutex mutex;
    std::vector<Dialled> dials;
    std::vector<std::string> logged;
    std::vector<std::string> events;
    std::vector<std::string> passed;
};

TEST_F(Supervisor, QueuedReconcilesCoalesceAndTheirForceIsKept) {
    Answer first, second, third;
    std::vector<stream::ConnCmd> queued;
    // The forced command comes first and the last one is plain, so the batch must take its markets
    // from the last and its force from any member.
    queued.push_back(reconcile("\"1.300\"", true, first));
    queued.push_back(reconcile("\"1.200806927\"", false, second));
    queued.push_back(reconcile("\"1.200806927\"", false, third));
    start(std::move(queued));
    ASSERT_EQ(third.wait_for(10s), std::future_status::ready);
    EXPECT_EQ(*first.get(), "coalesced");
    EXPECT_EQ(*second.get(), "coalesced");
    EXPECT_EQ(*third.get(), "Subscribed (fresh connection).");
    EXPECT_EQ(dialled().size(), 1u);
    EXPECT_TRUE(logged_line("connected via=fresh v=9.9.9"));
    // The market's image coming back shows that the exchange has read the subscription, so the
    // exact count further down is not taken too early.
    ASSERT_TRUE(eventually([&] { return count_passed("\"1.200806927\"") > 0; }));

    EXPECT_EQ(ask("\"1.200806927\""), "Union unchanged — no re-subscribe.");
    EXPECT_EQ(count_sent("marketSubscription"), 1u);
    // Two commands of one batch, the first forced: the batch re-subscribes.
    Answer forced, plain;
    commands->push(reconcile("\"1.200806927\"", true, forced));
    commands->push(reconcile("\"1.200806927\"", false, plain));
    ASSERT_EQ(plain.wait_for(10s), std::future_status::ready);
    const auto forced_answer = forced.get();
    const auto plain_answer = plain.get();
    // Taken as one batch, the last command reports "Subscribed." although its own force is false:
    // the force came from the coalesced one. Either way exactly one more subscription goes out,
    // making two in total.
    if (*forced_answer == "coalesced") {
        EXPECT_EQ(*plain_answer, "Subscribed.");
    } else {
        // The supervisor took the first before the second arrived: the second stands alone.
        EXPECT_EQ(*forced_answer, "Subscribed.");
        EXPECT_EQ(*plain_answer, "Union unchanged — no re-subscribe.");
    }
    EXPECT_TRUE(eventually([&] { return count_sent("marketSubscription") == 2; }));
}

TEST_F(Supervisor, AStopWinsItsBatch) {
    Answer before;
    auto stop_answer = std::make_shared<std::promise<util::Result<std::string>>>();
    auto stopped = stop_answer->get_future();
    std::vector<stream::ConnCmd> queued;
    queued.push_back(reconcile("\"1.300\"", false, before));
    queued.push_back(stream::Stop{stream::ReconcileReply([stop_answer](auto reply) { stop_answer->set_value(*reply); })});
    queued.push_back(stream::Deregister{"main"});
    // Gives the deregistration something to remove; without this entry the check that it was
    // dropped would prove nothing.
    stream::lock_market_subscriptions()->insert({"main", {"1.300"}});
    stream::STOP_REQUESTED.store(true);
    start(std::move(queued));
    ASSERT_EQ(stopped.wait_for(10s), std::future_status::ready);
    // The reconcile was queued ahead of the stop and still fails: the stop decides for its whole
    // batch, whatever the order.
    EXPECT_EQ(before.get().error(), "stopped");
    EXPECT_EQ(*stopped.get(), "Stream stopped.");
    EXPECT_TRUE(dialled().empty());
    EXPECT_FALSE(stream::STOP_REQUESTED.load());
    EXPECT_TRUE(stream::lock_market_subscriptions()->contains("main")) << "a deregistration beside a stop is dropped";
    // A union of blanks counts as empty. The answer also shows that the supervisor goes on serving
    // commands after a stop.
    EXPECT_EQ(ask("  "), "Empty union — idle.");
    EXPECT_TRUE(dialled().empty());
}

TEST_F(Supervisor, AConnectionBudgetErrorParksForSixtySeconds) {
    start();
    EXPECT_EQ(ask("\"1.300\""), "Subscribed (fresh connection).");
    ASSERT_TRUE(eventually([&] { return count_passed("\"1.300\"") > 0; }));
    exchange->push_stream_line(
        R"({"op":"status","id":1,"statusCode":"FAILURE","connectionClosed":true,"errorCode":"MAX_CONNECTION_LIMIT_EXCEEDED"})");
    ASSERT_TRUE(eventually([&] { return logged_line("retry-later delayMs=60000"); }));
    EXPECT_FALSE(connected());
    // A request during the hold is answered at once and does not dial. Its parameters replace the
    // stored ones, so the dial after the hold uses the newer market.
    EXPECT_EQ(ask("\"1.200806927\""), "Stream parked (connection budget) — will resubscribe automatically.");
    EXPECT_EQ(stream::safe_lock_global()->last_params->market_ids, "\"1.200806927\"");
    // 29 ticks of 2 s reach 58 s, still inside the hold that began at 0; the next tick reaches 60
    // s and releases the dial.
    for (int i = 0; i < 29; ++i) tick();
    EXPECT_EQ(dialled().size(), 1u) << "no dial before the hold ends";
    tick();
    ASSERT_TRUE(eventually([&] { return dialled().size() == 2; }));
    EXPECT_EQ(dialled()[1].at_ms, 60000);
    EXPECT_TRUE(eventually([&] { return logged_line("connected via=reconnect"); }));
}

TEST_F(Supervisor, ReconnectsBackOffAndAMarketLineResetsTheSequence) {
    start();
    EXPECT_EQ(ask("\"1.300\""), "Subscribed (fresh connection).");
    ASSERT_TRUE(eventually([&] { return count_passed("\"1.300\"") > 0; }));
    // The port is closed before the connections are dropped, because the first reconnect is
    // immediate and must already fail.
    ASSERT_TRUE(exchange->set_listening(fake_exchange::Service::stream, false).ok());
    // The upper end of every range.
    jitter.store(999'999'999);
    exchange->drop_stream_connections();
    ASSERT_TRUE(eventually([&] { return logged_line("disconnect reason=read-eof-or-ioerror"); }));
    // Attempts are immediate, then 0.5-1, 1-2, 2-4 and 2.5-5 s apart; step the clock in 100 ms.
    while (clock.offset_ms.load() < 20000 && dialled().size() < 7) {
        // Every reconnect dial has failed (and set its next wake) before the clock moves on.
        ASSERT_TRUE(eventually([&] { return count_logged("reconnect-failed") == dialled().size() - 1; }));
        clock.offset_ms += 100;
        clock.settle();
    }
    const auto dials = dialled();
    ASSERT_GE(dials.size(), 7u);
    // Entry i - 1 is the gap before dial i. The first is 0 because drop and reconnect happen at
    // the same manual time; the last two show the delay capped at 5 s. The tolerance is one clock
    // step.
    const std::int64_t expected_gaps[] = {0, 1000, 2000, 4000, 5000, 5000};
    for (std::size_t i = 1; i < 7; ++i) {
        const std::int64_t gap = dials[i].at_ms - dials[i - 1].at_ms;
        EXPECT_GE(gap, expected_gaps[i - 1] - 100) << i;
        EXPECT_LE(gap, expected_gaps[i - 1] + 100) << i;
    }
    // The immediate reconnect keeps the normal timeout; from the second reconnect on, the late one
    // applies.
    EXPECT_EQ(dials[1].timeout, stream::kConnectTimeout);
    EXPECT_EQ(dials[2].timeout, stream::kLateReconnectConnectTimeout);
    EXPECT_EQ(dials[6].timeout, stream::kLateReconnectConnectTimeout);

    ASSERT_TRUE(exchange->set_listening(fake_exchange::Service::stream, true).ok());
    ASSERT_TRUE(eventually([&] {
        // The predicate moves the clock itself: the next attempt is up to 5 s of manual time away
        // and would not come due otherwise.
        clock.offset_ms += 100;
        return connected();
    }));
    ASSERT_TRUE(eventually([&] { return stream::safe_lock_global()->reconnect_attempts == 0; }))
        << "the market image resets the attempts";
}

TEST_F(Supervisor, ADroppedConnectionResubscribesWithTheStoredClocks) {
    start();
    EXPECT_EQ(ask("\"1.300\""), "Subscribed (fresh connection).");
    ASSERT_TRUE(eventually([&] { return stream::safe_lock_global()->market_clk.has_value(); }));
    // Copied before the drop, since lines on the new connection may replace the stored clock.
    const std::string clk = *stream::safe_lock_global()->market_clk;
    exchange->drop_stream_connections();
    // The clock stays where it is: the first reconnect is due at once.
    ASSERT_TRUE(eventually([&] { return logged_line("connected via=reconnect"); }));
    const std::optional<std::string> resubscription = market_subscription_on(2);
    ASSERT_TRUE(resubscription);
    EXPECT_NE(resubscription->find("\"clk\":\"" + clk + "\""), std::string::npos) << *resubscription;
}

TEST_F(Supervisor, TheWatchdogDropsASilentConnection) {
    const struct {
        const char* name;
        std::optional<std::uint64_t> server_heartbeat_ms;
        // Both limits are 2.4 times the heartbeat in force: 5000 ms gives 12000 and 20000 ms gives
        // 48000.
        std::int64_t dead_after_ms;
    } cases[] = {{"subscribed heartbeat", std::nullopt, 12000}, {"a 20 s heartbeat", 20000, 48000}};
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            const std::lock_guard lock(mutex);
            // Otherwise the watchdog line of the previous case would end this case's loop before
            // its first tick.
            logged.clear();
        }
        // The images announce the subscribed 5 s heartbeat; wait for them before announcing another.
        const std::size_t images = count_passed("\"op\":\"ocm\"");
        EXPECT_EQ(ask(c.server_heartbeat_ms ? "\"1.200806927\"" : "\"1.300\""), "Subscribed (fresh connection).");
        ASSERT_TRUE(eventually([&] { return count_passed("\"op\":\"ocm\"") > images; }));
        if (c.server_heartbeat_ms) {
            // Both streams announce it: the shorter of the two counts.
            for (const char* op : {"mcm", "ocm"}) {
                exchange->push_stream_line(std::string(R"({"op":")") + op +
                                           R"(","id":2,"initialClk":"x","clk":"y","heartbeatMs":)" +
                                           std::to_string(*c.server_heartbeat_ms) + "}");
            }
            // The ocm line was pushed last, so once its value is stored the mcm line before it has
            // been handled too.
            ASSERT_TRUE(eventually([&] { return stream::SERVER_HEARTBEAT_OCM_MS.load() == *c.server_heartbeat_ms; }));
        }
        // Real time for lines still under way to arrive; one that came after the next read would
        // move the start of the silence.
        std::this_thread::sleep_for(50ms);
        const auto silent_from = stream::safe_lock_global()->last_message_at;
        ASSERT_TRUE(silent_from);
        // Dividing by 1ms gives whole milliseconds since origin, the same scale as offset_ms. The
        // clock runs on from case to case, so silence is measured from here and not from zero.
        const std::int64_t start_ms = (*silent_from - clock.origin) / 1ms;
        while (!logged_line("disconnect reason=watchdog-stale")) {
            // Two ticks beyond the limit; ends the loop if the watchdog does not fire.
            ASSERT_LT(clock.offset_ms.load() - start_ms, c.dead_after_ms + 4000);
            tick();
        }
        const std::int64_t silence = clock.offset_ms.load() - start_ms;
        EXPECT_GE(silence, c.dead_after_ms);
        // The watchdog is checked on 2 s ticks, so it may act up to one tick late, but not a full
        // one.
        EXPECT_LT(silence, c.dead_after_ms + 2000);
        // Clearing the stored parameters ends the reconnecting, so the next case begins with a
        // fresh connection.
        commands->push(stream::Stop{});
        ASSERT_TRUE(eventually([&] { return !stream::safe_lock_global()->last_params; }));
    }
}

TEST_F(Supervisor, HeartbeatsGoOutEveryTenSeconds) {
    start();
    EXPECT_EQ(ask("\"1.300\""), "Subscribed (fresh connection).");
    std::vector<std::size_t> counts;
    for (int i = 0; i < 12; ++i) {
        tick();
        // Keep the connection from going silent.
        exchange->push_stream_line(R"({"op":"mcm","id":2,"clk":"k"})");
        // Waiting for this very line also keeps the steps in order: it has been received before
        // the clock moves again. Without these lines the 12 s watchdog limit would end the
        // connection midway.
        ASSERT_TRUE(eventually([&] { return count_passed("\"clk\":\"k\"") == static_cast<std::size_t>(i + 1); }));
        counts.push_back(count_sent("\"op\":\"heartbeat\""));
    }
    // Ticks at 2, 4, ... 24 s: heartbeats at 2, 12 and 22 s.
    EXPECT_EQ(counts, (std::vector<std::size_t>{1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3}));
    EXPECT_TRUE(eventually([] { return stream::LAST_HEARTBEAT_RTT_MS.load() != stream::kUnknownMs; }));
    EXPECT_TRUE(connected());
}

TEST_F(Supervisor, APartLineWaitsForItsRestWhileOtherSourcesAreServed) {
    start();
    EXPECT_EQ(ask("\"1.300\""), "Subscribed (fresh connection).");
    ASSERT_TRUE(eventually([&] { return count_passed("\"1.300\"") > 0; }));
    // The first tick's heartbeat (and its answer) goes before the part line; the next is 10 s away.
    tick();
    ASSERT_TRUE(eventually([] { return stream::HEARTBEAT_ACK_SEEN.load(); }));
    // Raw bytes without a line end. The short real pause gives the supervisor time to read them
    // before other work arrives.
    exchange->push_stream_bytes(R"({"op":"mcm","id":2,"pieces":"first half)");
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(ask("\"1.300\""), "Union unchanged — no re-subscribe.");
    tick();
    exchange->push_stream_bytes(" and second\"}\r\n");
    ASSERT_TRUE(eventually([&] { return count_passed("first half and second") == 1; }));
    // "pieces" stands in the first half, so a count of one means that half was not also handed on
    // by itself.
    EXPECT_EQ(count_passed("pieces"), 1u);
}

TEST_F(Supervisor, AStreamEndingInsideALineDropsTheTailAndDisconnectsAtOnce) {
    const struct {
        const char* name;
        std::string tail;
        // Whether the exchange closes with a bare TCP FIN or with the TLS close_notify alert; both
        // must lead to the same disconnect.
        fake_exchange::StreamEnd end;
    } cases[] = {
        {"FIN after half a line", R"({"op":"mcm","id":2,"clk":"half)", fake_exchange::StreamEnd::fin},
        {"close_notify after an object", R"({"op":"mcm","id":2,"clk":"no-line-end"})", fake_exchange::StreamEnd::close_notify},
        {"close_notify after an object and CR", R"({"op":"mcm","id":2,"clk":"cr-only"})" "\r",
         fake_exchange::StreamEnd::close_notify},
    };
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            const std::lock_guard lock(mutex);
            passed.clear();
        }
        // The previous case left the port closed.
        ASSERT_TRUE(exchange->set_listening(fake_exchange::Service::stream, true).ok());
        EXPECT_EQ(ask("\"1.300\"", true), "Subscribed (fresh connection).");
        // The dial does not wait for answers; the exchange's answer to the authentication does.
        ASSERT_TRUE(eventually([&] { return count_passed("\"connectionsAvailable\"") == 1; }));
        // No reconnect may bring fresh lines: what was handed on came from this connection.
        ASSERT_TRUE(exchange->set_listening(fake_exchange::Service::stream, false).ok());
        const std::size_t disconnects = count_logged("disconnect reason=read-eof-or-ioerror");
        // The clock stands still, so neither the watchdog nor a tick can end the connection.
        exchange->end_stream_connections(c.tail, c.end);
        bool disconnected = false;
        // 200 waits of 5 ms make one second, tighter than eventually(), because the disconnect
        // must follow the end of the stream directly.
        for (int i = 0; i < 200 && !disconnected; ++i) {
            disconnected = count_logged("disconnect reason=read-eof-or-ioerror") > disconnects;
            if (!disconnected) std::this_thread::sleep_for(5ms);
        }
        EXPECT_TRUE(disconnected) << "no disconnect within a second of the stream's end";
        // The whole tail is counted, CR included, since a CR alone does not end a line. The tails
        // are 30, 39 and 36 bytes, so an entry left from an earlier case cannot satisfy this one.
        EXPECT_TRUE(logged_line("stream-tail-dropped bytes=" + std::to_string(c.tail.size())));
        {
            const std::lock_guard lock(mutex);
            for (const auto& line : passed) EXPECT_TRUE(line.ends_with("\r\n")) << line;
            // Cleared after the disconnect, so that a stream-alive event found after the tick
            // would have to come from the dead connection's aftermath.
            events.clear();
        }
        tick();
        {
            const std::lock_guard lock(mutex);
            EXPECT_EQ(std::count_if(events.begin(), events.end(),
                                    [](const std::string& event) { return event.starts_with("stream-alive"); }),
                      0);
        }
        commands->push(stream::Stop{});
        ASSERT_TRUE(eventually([&] { return !stream::safe_lock_global()->last_params; }));
    }
}

TEST_F(Supervisor, ALinePastTheLimitWithoutItsLineFeedDropsTheConnectionAndResumesFromTheClocks) {
    start();
    EXPECT_EQ(ask("\"1.300\""), "Subscribed (fresh connection).");
    ASSERT_TRUE(eventually([&] { return stream::safe_lock_global()->market_clk.has_value(); }));
    const std::string clk = *stream::safe_lock_global()->market_clk;
    // The opening text is 30 bytes, so the line is 30 bytes past the limit and still has no line
    // feed.
    const std::string endless = R"({"op":"mcm","id":2,"endless":")" + std::string(stream::LineSplitter::kMaxLineBytes, 'x');
    exchange->push_stream_bytes(endless);
    ASSERT_TRUE(eventually([&] { return logged_line("connected via=reconnect"); }));
    EXPECT_TRUE(logged_line("stream-read-failed err=stream line longer than " +
                            std::to_string(stream::LineSplitter::kMaxLineBytes) + " bytes without a line feed"));
    EXPECT_EQ(count_logged("stream-tail-dropped bytes="), 1u);
    EXPECT_EQ(count_logged("disconnect reason=read-eof-or-ioerror"), 1u);
    // The oversized line is discarded whole; no part of it reaches the sink.
    EXPECT_EQ(count_passed("endless"), 0u);
    const std::optional<std::string> resubscription = market_subscription_on(2);
    ASSERT_TRUE(resubscription);
    EXPECT_NE(resubscription->find("\"clk\":\"" + clk + "\""), std::string::npos) << *resubscription;
}

TEST_F(Supervisor, BadLinesNeverStopTheSupervisor) {
    start();
    EXPECT_EQ(ask("\"1.300\""), "Subscribed (fresh connection).");
    ASSERT_TRUE(eventually([&] { return count_passed("\"1.300\"") > 0; }));
    for (const char* fault : {"invalid_json", "invalid_utf8", "blank_line", "lf_only", "split_line", "huge_line"}) {
        ASSERT_TRUE(exchange->push_line_fault(fault).ok()) << fault;
    }
    exchange->push_stream_line(R"({"id":7,"noOp":true})");
    exchange->push_stream_line(R"({"op":"mcm","id":2,"clk":"after-the-faults"})");
    // Lines are handled in order, so once this last one has arrived the faults and the noOp line
    // are behind it, and the zero count below is final.
    ASSERT_TRUE(eventually([&] { return count_passed("after-the-faults") == 1; }));
    EXPECT_EQ(count_passed("noOp"), 0u);
    EXPECT_TRUE(connected());
    EXPECT_EQ(ask("\"1.300\""), "Union unchanged — no re-subscribe.");
}

TEST_F(Supervisor, ADepartingWindowShrinksTheSubscription) {
    stream::lock_market_subscriptions()->insert({"main", {"1.300"}});
    stream::lock_market_subscriptions()->insert({"1_200806927:::marketView", {"1.200806927"}});
    // The reconcile was merged before the window left, in the same batch: the departure still applies.
    Answer answer;
    std::vector<stream::ConnCmd> queued;
    // The union still names both markets, as both windows are registered here; the deregistration
    // behind it has to cut it down to "1.300".
    queued.push_back(reconcile(stream::compute_market_subscription_union().joined, false, answer));
    queued.push_back(stream::Deregister{"1_200806927:::marketView"});
    start(std::move(queued));
    ASSERT_EQ(answer.wait_for(10s), std::future_status::ready);
    EXPECT_EQ(*answer.get(), "Subscribed (fresh connection).");
    ASSERT_TRUE(eventually([&] {
        // One lock covers both reads, so last_params cannot be cleared between the check and the
        // comparison.
        const auto global = stream::safe_lock_global();
        return global->last_params && global->last_params->market_ids == "\"1.300\"";
    }));
    EXPECT_TRUE(eventually([&] { return count_sent("\"marketIds\":[\"1.300\"]") >= 1; }));
    EXPECT_FALSE(stream::lock_market_subscriptions()->contains("1_200806927:::marketView"));
}

}  // namespace
