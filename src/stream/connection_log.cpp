/*
 * Builds a log line from the wall clock, GLOBAL and the window focus, then has it written on this
 * thread or by a queued job. Both of those paths meet in write_connection_log_line and its mutex;
 * the direct append goes round it. Without a configuration directory nothing is written.
 */
#include "stream/connection_log.h"

#include "stream/connection_log_file.h"
#include "stream/connection_log_line.h"
#include "stream/connection_log_path.h"
#include "stream/global_state.h"
#include "stream/log_writer_queue.h"
#include "windows/lifecycle.h"

#include <algorithm>
#include <mutex>

namespace stream {
namespace {

constexpr std::size_t kMaxChainedErrors = 6;

// Held around rotate and append by every writer except the direct append. Never destroyed: the
// background writer still runs while the process exits.
std::mutex& log_file_mutex() {
    static auto* mutex = new std::mutex;
    return *mutex;
}

}  // namespace

const ConnectionLogSeams& process_connection_log_seams() {
    static const ConnectionLogSeams seams{
        .config_dir = [] { return user_config_dir(); },
        .wall_clock = [] { return std::chrono::system_clock::now(); },
        .mono_clock = [] { return MonoClock::now(); },
        .start_writer = queue_log_job,
    };
    return seams;
}

void log_conn_event_with(const ConnectionLogSeams& seams, std::string_view event, std::string_view detail,
                         bool synchronous) {
    const std::optional<std::filesystem::path> config_dir = seams.config_dir();
    if (!config_dir) return;
    std::filesystem::path path = connection_log_path(*config_dir);

    ConnEventFields fields;
    fields.time_ms = wall_ms(seams.wall_clock());
    fields.event = event;
    fields.detail = detail;
    {
        // Scoped so that GLOBAL is released before the focus query and the disk work below.
        const LockedGlobal global = safe_lock_global();
        fields.attempts = global->reconnect_attempts;
        // With no message yet the field stays empty, which the line shows as "n/a" rather than as
        // a silence of 0 ms.
        if (global->last_message_at) fields.since_last_msg_ms = elapsed_ms(*global->last_message_at, seams.mono_clock());
    }
    fields.app_focused = windows::any_window_focused();
    std::string line = format_conn_event_line(fields);

    if (synchronous) {
        write_connection_log_line(path, line);
        return;
    }
    // The job owns its path and line, because it may run after this call has returned and the
    // caller's text is gone.
    std::function<void()> job = [path = std::move(path), line = std::move(line)] {
        write_connection_log_line(path, line);
    };
    // Without a thread the line is still worth more than the caller's few microseconds.
    if (!seams.start_writer(job)) job();
}

void append_connection_log_line_with(const ConnectionLogSeams& seams, std::string_view text) {
    const std::optional<std::filesystem::path> config_dir = seams.config_dir();
    if (!config_dir) return;
    // Skips log_file_mutex, so a thread that fails while holding it can still write its last line
    // instead of waiting for itself.
    rotate_and_append(connection_log_path(*config_dir), format_direct_line(wall_ms(seams.wall_clock()), text));
}

void log_conn_event_inner(std::string_view event, std::string_view detail, bool synchronous) {
    log_conn_event_with(process_connection_log_seams(), event, detail, synchronous);
}

void write_connection_log_line(const std::filesystem::path& path, std::string_view line) {
    const std::lock_guard lock(log_file_mutex());
    rotate_and_append(path, line);
}

void append_connection_log_line(std::string_view text) {
    append_connection_log_line_with(process_connection_log_seams(), text);
}

std::string error_chain(const std::vector<std::string>& descriptions) {
    std::string chain;
    // Eight descriptions yield the first six, and the innermost two are dropped; an empty list
    // yields an empty string.
    const std::size_t count = std::min(descriptions.size(), kMaxChainedErrors);
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) chain.append(": ");
        chain.append(descriptions[i]);
    }
    return chain;
}

}  // namespace stream
