/*
 * Runs the stream and HTTPS servers on one I/O thread and gives tests a thread-safe handle to
 * them. Calls that touch connections or listeners are posted to that thread and waited for, while
 * shared state is read and changed directly under its mutex. Book changes are computed under the
 * mutex and pushed to stream clients after it is released. The thread ends through shutdown(),
 * reached from the lifetime timer or from stop(), and `done` then tells waiters that it has
 * finished.
 */
#include "fake_exchange/fake_exchange.h"

#include <asio.hpp>

#include <condition_variable>
#include <fstream>
#include <future>
#include <thread>

#include "fake_exchange/async_util.h"
#include "fake_exchange/https_server.h"
#include "fake_exchange/stream_protocol.h"
#include "fake_exchange/stream_server.h"
#include "fake_exchange/test_ca.h"
#include "fake_exchange/tls_contexts.h"

namespace fake_exchange {

using namespace std::chrono_literals;

struct FakeExchange::Impl {
    // Wires the servers together: the stream triggers the scenario's moves, and book changes made
    // over HTTPS go out on the stream. The callbacks capture `this`, so an Impl must stay at one
    // address. The work guard keeps io.run() from returning while nothing is pending.
    explicit Impl(Scenario scenario, TlsIdentities ids, TlsContexts contexts)
        : identities(std::move(ids)),
          tls(std::move(contexts)),
          state(std::move(scenario)),
          stream(io, state, tls, [this] { start_moves(); }),
          https(io, state, tls, [this](const BookChanges& changes) { stream.push_changes(changes); }),
          lifetime_timer(io),
          work(asio::make_work_guard(io)) {}

    // Runs `f` on the I/O thread and waits for it, a bounded time.
    template <class F>
    auto on_io(F f) -> decltype(f()) {
        using R = decltype(f());
        // Once the I/O thread has ended a posted task would never run, and the caller would wait
        // out the whole timeout.
        if (stopped()) {
            if constexpr (std::is_void_v<R>) return;
            else return R(util::err("the fake exchange has stopped"));
        }
        // The queue shares ownership of the task, because after a timeout it can still run when
        // the caller has gone. For the same reason `f` should capture its data by value.
        auto task = std::make_shared<std::packaged_task<R()>>(std::move(f));
        auto future = task->get_future();
        asio::post(io, [task] { (*task)(); });
        // Calling this from the I/O thread would block the very thread that has to run the task,
        // until the timeout.
        if (future.wait_for(5s) != std::future_status::ready) {
            if constexpr (std::is_void_v<R>) return;
            else return R(util::err("the fake exchange's I/O thread did not answer"));
        }
        // An exception thrown by `f` is rethrown here, in the calling thread.
        return future.get();
    }

    bool stopped() const {
        std::lock_guard lock(done_mutex);
        return done;
    }

    // The scenario's market moves, timed from the first market subscription.
    void start_moves() {
        // Later subscriptions must not start the schedule again.
        if (moves_started) return;
        moves_started = true;
        spawn_detached(io.get_executor(), run_moves());
    }

    asio::awaitable<void> run_moves() {
        // Working on copies lets the coroutine wait without the lock; it also means that moves
        // configured after this point are not scheduled.
        std::vector<MarketMove> moves;
        std::chrono::milliseconds lifetime;
        {
            std::lock_guard lock(state.mutex);
            moves = state.scenario.moves;
            lifetime = state.scenario.lifetime;
        }
        std::vector<std::pair<std::chrono::milliseconds, size_t>> schedule;
        // A move with after 100 ms, every 50 ms and repeat 3 is due at 100, 150 and 200 ms; a
        // repeat of 0 schedules nothing.
        for (size_t i = 0; i < moves.size(); ++i)
            for (int n = 0; n < moves[i].repeat; ++n) schedule.push_back({moves[i].after + n * moves[i].every, i});
        // Stability keeps moves due at the same moment in the scenario's order.
        std::stable_sort(schedule.begin(), schedule.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        const auto start = std::chrono::steady_clock::now();
        asio::steady_timer timer(io);
        for (const auto& [when, i] : schedule) {
            // Each deadline is counted from the one start time, so time spent on earlier moves
            // does not add up.
            timer.expires_at(start + std::min(when, lifetime));
            co_await timer.async_wait(use_tuple);
            BookChanges changes;
            {
                std::lock_guard lock(state.mutex);
                // A move that the book turns down is passed over and the schedule goes on.
                static_cast<void>(state.orders.move(moves[i], changes));
            }
            stream.push_changes(changes);
        }
    }

    // Must run on the I/O thread, as it does from both the lifetime timer and stop(). io.stop()
    // makes run() return even if handlers are still queued.
    void shutdown() {
        lifetime_timer.cancel();
        stream.close_all();
        https.close_all();
        work.reset();
        io.stop();
    }

    // Declared first so that it is built before, and destroyed after, the servers, timer and work
    // guard that use it.
    asio::io_context io;
    TlsIdentities identities;
    TlsContexts tls;
    ExchangeState state;
    StreamServer stream;
    HttpsServer https;
    asio::steady_timer lifetime_timer;
    asio::executor_work_guard<asio::io_context::executor_type> work;
    // Both ports are written before the thread starts and not changed afterwards, so the accessors
    // read them without a lock.
    uint16_t stream_port = 0;
    uint16_t https_port = 0;
    bool moves_started = false;  // I/O thread only
    std::thread thread;
    mutable std::mutex done_mutex;
    std::condition_variable done_cv;
    // Guarded by done_mutex, and set only after io.run() has returned or thrown.
    bool done = false;
};

// The steps that report errors come before the thread is started, so an early return has only the
// Impl to destroy.
util::Result<std::unique_ptr<FakeExchange>> FakeExchange::start(Scenario scenario) {
    auto identities = generate_identities(scenario.host_names);
    if (!identities) return util::err(identities.error());
    auto contexts = make_tls_contexts(*identities);
    if (!contexts) return util::err(contexts.error());
    // A refuse fault makes its service begin with listening off; bind() still supplies the port
    // number.
    auto refused = [&](Service s) {
        for (const auto& f : scenario.faults)
            if (f.service == s && f.kind == FaultKind::refuse) return true;
        return false;
    };
    // Everything needed from the scenario is read here, before it is moved into the Impl.
    const bool stream_listening = !refused(Service::stream);
    const bool https_listening = !refused(Service::https);
    const uint16_t wanted_stream = scenario.stream_port, wanted_https = scenario.https_port;
    const auto lifetime = scenario.lifetime;

    auto impl = std::make_unique<Impl>(std::move(scenario), std::move(*identities), std::move(*contexts));
    auto stream_port = impl->stream.bind(wanted_stream, stream_listening);
    if (!stream_port) return util::err("stream port: " + stream_port.error());
    auto https_port = impl->https.bind(wanted_https, https_listening);
    if (!https_port) return util::err("HTTPS port: " + https_port.error());
    impl->stream_port = *stream_port;
    impl->https_port = *https_port;

    // Moving the unique_ptr later does not move the Impl, and the destructor joins the thread
    // before freeing it, so this pointer outlasts its uses on the thread.
    Impl* raw = impl.get();
    impl->lifetime_timer.expires_after(lifetime);
    // Cancelling the timer also calls this handler, with an error set, and must not trigger
    // another shutdown.
    impl->lifetime_timer.async_wait([raw](asio::error_code ec) {
        if (!ec) raw->shutdown();
    });
    impl->thread = std::thread([raw] {
        // An exception leaving a thread's function would terminate the process; here it ends the
        // exchange, which then reports itself stopped.
        try {
            raw->io.run();
        } catch (...) {
        }
        std::lock_guard lock(raw->done_mutex);
        raw->done = true;
        raw->done_cv.notify_all();
    });
    return std::unique_ptr<FakeExchange>(new FakeExchange(std::move(impl)));
}

FakeExchange::FakeExchange(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Must not run on the I/O thread, which cannot join itself.
FakeExchange::~FakeExchange() {
    stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

uint16_t FakeExchange::stream_port() const { return impl_->stream_port; }
uint16_t FakeExchange::https_port() const { return impl_->https_port; }
const std::string& FakeExchange::ca_pem() const { return impl_->identities.ca_certificate; }

util::Result<std::filesystem::path> FakeExchange::write_ca_file(const std::filesystem::path& directory) const {
    const auto path = directory / "fake-exchange-ca.pem";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << ca_pem();
    // Closing first flushes the buffer, so the check below also catches a failed final write.
    out.close();
    if (!out) return util::err("cannot write " + path.string());
    return path;
}

// `change` runs with the state mutex held, so it must not call members that take it, such as
// requests() or add_fault(): the mutex is not recursive.
void FakeExchange::configure(const std::function<void(Scenario&)>& change) {
    std::lock_guard lock(impl_->state.mutex);
    change(impl_->state.scenario);
}

void FakeExchange::add_fault(FaultRule rule) {
    configure([&](Scenario& s) { s.faults.push_back(std::move(rule)); });
}

void FakeExchange::clear_faults() {
    configure([](Scenario& s) { s.faults.clear(); });
}

util::Result<util::Unit> FakeExchange::set_listening(Service service, bool listening) {
    return impl_->on_io([this, service, listening] {
        auto& listener = service == Service::stream ? impl_->stream.listener() : impl_->https.listener();
        return listener.set_listening(listening);
    });
}

void FakeExchange::push_stream_bytes(std::string bytes, bool split_records) {
    impl_->on_io([this, bytes = std::move(bytes), split_records] { impl_->stream.push_bytes(bytes, split_records); });
}

void FakeExchange::push_market_change(const nlohmann::json& mc) {
    // Converts by way of text on the caller's thread. A plain json object keeps its keys sorted,
    // so they go out in that order.
    auto ordered = nlohmann::ordered_json::parse(mc.dump());
    impl_->on_io([this, ordered] { impl_->stream.push_market_change(ordered); });
}

void FakeExchange::drop_stream_connections() {
    impl_->on_io([this] { impl_->stream.drop_sessions(); });
}

void FakeExchange::end_stream_connections(std::string last_bytes, StreamEnd how) {
    impl_->on_io([this, last_bytes = std::move(last_bytes), how] { impl_->stream.end_sessions(last_bytes, how); });
}

void FakeExchange::end_session() {
    {
        // The session is marked invalid before the connections end, so a client that reconnects at
        // once already meets the new state.
        std::lock_guard lock(impl_->state.mutex);
        impl_->state.session_valid = false;
    }
    const std::string code = "INVALID_SESSION_INFORMATION";
    end_stream_connections(stream::failure_status(0, code, stream::error_message(code), true, "").dump() + "\r\n",
                           StreamEnd::close_notify);
}

util::Result<util::Unit> FakeExchange::push_line_fault(const std::string& name) {
    // Tried with dummy arguments only to check the name, so an unknown one is reported to the
    // caller and not lost on the I/O thread.
    if (!stream::line_fault(name, "", 0)) return util::err("unknown line fault '" + name + "'");
    impl_->on_io([this, name] { impl_->stream.push_line_fault(name); });
    return util::Unit{};
}

void FakeExchange::lapse_orders(const std::string& market_id) {
    BookChanges changes;
    {
        // The lock ends before on_io() waits. The I/O thread takes the same mutex, so holding it
        // across the wait could stall both until the timeout.
        std::lock_guard lock(impl_->state.mutex);
        impl_->state.orders.lapse(market_id, false, changes);
    }
    if (changes.empty()) return;
    impl_->on_io([this, changes] { impl_->stream.push_changes(changes); });
}

util::Result<util::Unit> FakeExchange::move_market(const MarketMove& move) {
    BookChanges changes;
    {
        std::lock_guard lock(impl_->state.mutex);
        // A failed move returns its error and pushes nothing.
        if (auto moved = impl_->state.orders.move(move, changes); !moved) return moved;
    }
    if (!changes.empty()) impl_->on_io([this, changes] { impl_->stream.push_changes(changes); });
    return util::Unit{};
}

util::Result<util::Unit> FakeExchange::set_market_status(const std::string& market_id, const std::string& status,
                                                         bool in_play) {
    // Expressed as a move, so it takes the same path to the book and the stream clients; `in_play`
    // is set on every call.
    MarketMove move;
    move.market_id = market_id;
    move.status = status;
    move.in_play = in_play;
    return move_market(move);
}

std::vector<RecordedRequest> FakeExchange::requests() const {
    // The records are returned as a copy, because the I/O thread can go on adding to them once the
    // lock is released.
    std::lock_guard lock(impl_->state.mutex);
    return impl_->state.requests;
}

std::vector<RecordedLine> FakeExchange::stream_lines() const {
    std::lock_guard lock(impl_->state.mutex);
    return impl_->state.stream_lines;
}

std::vector<RecordedLine> FakeExchange::sent_stream_messages() const {
    std::lock_guard lock(impl_->state.mutex);
    return impl_->state.sent_messages;
}

size_t FakeExchange::connection_count(Service service) const {
    std::lock_guard lock(impl_->state.mutex);
    return service == Service::stream ? impl_->state.stream_connections : impl_->state.https_connections;
}

size_t FakeExchange::authenticated_stream_connections() const {
    std::lock_guard lock(impl_->state.mutex);
    return impl_->state.stream_authenticated;
}

std::vector<Order> FakeExchange::orders() const {
    std::lock_guard lock(impl_->state.mutex);
    const auto& all = impl_->state.orders.orders();
    return std::vector<Order>(all.begin(), all.end());
}

void FakeExchange::stop() {
    if (stopped()) return;
    // Only requests the shutdown and returns at once; wait_stopped() or the destructor waits for
    // its end.
    asio::post(impl_->io, [raw = impl_.get()] { raw->shutdown(); });
}

bool FakeExchange::stopped() const { return impl_->stopped(); }

bool FakeExchange::wait_stopped(std::chrono::milliseconds timeout) {
    std::unique_lock lock(impl_->done_mutex);
    // The predicate handles an exchange that has already stopped as well as spurious wakeups;
    // false means the timeout passed first. Waiting does not itself ask for a stop.
    return impl_->done_cv.wait_for(lock, timeout, [this] { return impl_->done; });
}

}  // namespace fake_exchange
