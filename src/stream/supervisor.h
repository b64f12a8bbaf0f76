#pragma once

#include "stream/connection_supervisor.h"
#include "stream/line_handler.h"
#include "stream/read_pump.h"
#include "stream/throughput_stats.h"

#include <optional>
#include <string>

namespace stream {

// The supervisor task's own state and steps.
class Supervisor {
public:
    Supervisor(SupervisorSeams seams, std::shared_ptr<CommandQueue> commands, const asio::any_io_executor& executor);

    asio::awaitable<void> run();

private:
    // Commands.
    asio::awaitable<void> serve_commands();
    asio::awaitable<void> stop(std::deque<ConnCmd>& batch);
    asio::awaitable<util::Result<std::string>> do_reconcile(const SubscriptionParams& params, bool force, bool parked);
    asio::awaitable<util::Result<std::string>> resubscribe(const SubscriptionParams& params);
    asio::awaitable<util::Result<std::string>> dial_fresh(const SubscriptionParams& params);
    asio::awaitable<void> apply_deregister(bool parked);
    bool parked() const;

    // The connection.
    asio::awaitable<void> adopt_connection();
    asio::awaitable<void> drop_connection();
    asio::awaitable<void> close_procedure();
    MonoInstant next_reconnect_wake();
    asio::awaitable<void> serve_reconnect_timer();

    // Lines and ticks.
    asio::awaitable<void> serve_line();
    asio::awaitable<void> serve_tick();
    asio::awaitable<bool> watchdog();
    asio::awaitable<bool> heartbeat();
    void report_liveness();

    SupervisorSeams seams_;
    std::shared_ptr<CommandQueue> commands_;
    Notification line_ready_;
    ConnectionSlots slots_;
    // Present exactly while a connection is open; it owns the read half.
    std::shared_ptr<ReadPump> reader_;
    std::optional<MonoInstant> reconnect_wake_;
    std::optional<MonoInstant> retry_hold_until_;
    MonoInstant next_tick_;
    StreamLineHandler lines_;
    // The read of the open connection the last line came from, and when that read completed.
    std::optional<std::uint64_t> arrival_read_;
    MonoInstant arrived_at_;
    std::optional<MonoInstant> heartbeat_sent_at_;
    std::optional<ThroughputStats> throughput_;
    std::uint64_t dead_after_ms_ = 0;
    std::uint64_t silence_ms_ = 0;
};

}  // namespace stream
