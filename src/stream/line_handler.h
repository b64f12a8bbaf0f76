#pragma once

#include "stream/connection_supervisor.h"
#include "stream/global_state.h"
#include "stream/line_facts.h"

#include <optional>
#include <string>
#include <string_view>

namespace stream {

// What a line asks of the connection once it has been handled.
enum class LineAction {
    None,
    // The exchange refused the session: close, and reconnect only on a new command.
    Logout,
    // Too many connections: close and hold reconnects for 60 s.
    RetryLater,
    // The exchange refused our clocks (now cleared): subscribe again from full images.
    ResubscribeFromImages,
};

// One stream line at a time: counts and times it, answers heartbeats, keeps the resume clocks
// and the liveness data in GLOBAL and the statics, and passes on what windows need.
class StreamLineHandler {
public:
    explicit StreamLineHandler(const SupervisorSeams& seams);

    // One line as read, line end included, parsed where it lies (its padding readable), that
    // arrived at `arrived_at`. A line whose UTF-8 is not valid is mended into a copy, and the
    // copy passed on. Its arrival and resume clocks reach GLOBAL at the next `settle`, a line
    // with an error code or a connection id at once with all before it.
    LineAction handle(simdjson::padded_string_view line, MonoInstant arrived_at);
    // Writes what the lines handled since the last call leave in GLOBAL, under one lock: called
    // once a read's lines are all handled, and before anything else reads GLOBAL's stream state.
    void settle();

private:
    // A resume clock a line kept, waiting for `settle`.
    struct KeptClock {
        std::string text;
        bool kept = false;
    };
    // What the lines since the last `settle` leave in GLOBAL.
    struct Unsettled {
        std::optional<MonoInstant> last_message_at;
        KeptClock market_initial_clk;
        KeptClock market_clk;
        KeptClock order_initial_clk;
        KeptClock order_clk;
        bool reconnect_attempts_reset = false;
    };

    LineAction handle_parsed(const LineFacts& facts, std::string_view line, MonoInstant arrived_at);
    void keep_clocks(const LineFacts& facts);
    void note_server_heartbeat(const LineFacts& facts);
    void note_api_status(const LineFacts& facts);
    LineAction answer_error(std::string_view code);
    void acknowledge_heartbeat();

    const SupervisorSeams& seams_;
    LineClassifier classifier_;
    std::string mended_;
    Unsettled unsettled_;
};

}  // namespace stream
