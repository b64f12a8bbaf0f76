#pragma once

#include "shell/window_events.h"
#include "stream/stream_statics.h"
#include "util/result.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace stream {

// Where stream batches go: the shell's windows, its UI thread and the connection log. Set once
// at start-up; tests put recorders in its place.
struct StreamFanoutTarget {
    shell::WindowEvents* windows = nullptr;
    // Runs the task on the UI thread later; an error text when the task cannot be taken.
    std::function<util::Result<util::Unit>(std::function<void()> task)> post_to_ui;
    std::function<void(std::string_view event, std::string_view detail)> log;
};

// The shell's own: `shell::post_to_ui` and the connection log.
StreamFanoutTarget shell_fanout_target(shell::WindowEvents& windows);
void set_stream_fanout_target(StreamFanoutTarget target);

// From any thread: drops the batch during shutdown or when no window would take it, otherwise
// posts its delivery to the UI thread, in call order.
void emit_stream_data_to_windows(std::string batch);

// UI thread: the batch unchanged to "main" while it takes the stream, and to each market view
// the lines of its own market; closing windows get nothing.
void deliver_stream_batch(shell::WindowEvents& windows, const std::string& batch);

}  // namespace stream
