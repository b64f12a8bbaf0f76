#pragma once

#include "stream/mono_clock.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stream {

// Appends one line describing `event` and the stream's state at this moment to
// connection.log. Synchronous lines are written before it returns; the others by the one
// background log writer, so the caller only formats the line and queues it.
// Must not be called while holding GLOBAL or FOCUSED_WINDOWS.
void log_conn_event_inner(std::string_view event, std::string_view detail, bool synchronous);

// The writers' body: rotates and appends under one process-wide lock, so lines never
// interleave and a crossing of the size limit rotates once.
void write_connection_log_line(const std::filesystem::path& path, std::string_view line);

// "<time> <text>" on the calling thread, for the crash and X I/O error paths: takes no lock,
// starts no thread.
void append_connection_log_line(std::string_view text);

// An error's description and those of its causes, outermost first, joined with ": "; at most six.
std::string error_chain(const std::vector<std::string>& descriptions);

// Where the writers get their directory, clocks and thread; the functions above use the
// process's own.
struct ConnectionLogSeams {
    std::function<std::optional<std::filesystem::path>()> config_dir;
    std::function<std::chrono::system_clock::time_point()> wall_clock;
    std::function<MonoInstant()> mono_clock;
    // Takes `job` and runs it off the calling thread; false, leaving `job` in place, when it
    // cannot.
    std::function<bool(std::function<void()>& job)> start_writer;
};

const ConnectionLogSeams& process_connection_log_seams();

void log_conn_event_with(const ConnectionLogSeams& seams, std::string_view event, std::string_view detail,
                         bool synchronous);
void append_connection_log_line_with(const ConnectionLogSeams& seams, std::string_view text);

}  // namespace stream
