/*
 * Decides whether a stream or status event is worth sending and posts it to the UI thread. The
 * test runs on the calling thread, so unwanted events never reach the UI queue.
 */
#include "core/event_gate.h"

#include "core/shutdown_flags.h"
#include "shell/ui_thread.h"
#include "stream/market_view_filter.h"
#include "stream/stream_flags.h"
#include "windows/lifecycle.h"

namespace core {

bool window_wants_event(std::string_view label, std::string_view event, bool main_wants_stream) {
    if (event == "stream-logout" || event == "stream-retry-later") return label == "main";
    if (event == "stream-data") return (label == "main" && main_wants_stream) || stream::stream_market_of_label(label).has_value();
    return true;
}

bool has_safe_emit_targets(const shell::WindowEvents& windows, std::string_view event) {
    // Read once, so every label is judged by the same value.
    const bool main_wants_stream = stream::MAIN_STREAM_WANTED.load();
    bool wanted = false;
    windows::with_closing_windows([&](const auto& closing) {
        for (const auto& label : windows.open_window_labels()) {
            if (closing.contains(label)) continue;
            if (window_wants_event(label, event, main_wants_stream)) {
                wanted = true;
                // Leaves only the lambda; the result travels out through `wanted`.
                return;
            }
        }
    });
    return wanted;
}

void emit_all_safe(shell::WindowEvents& windows, std::string event, shell::Json payload) {
    if (APP_IS_SHUTTING_DOWN.load() || !has_safe_emit_targets(windows, event)) return;
    // The task holds `windows` by reference, so that object must outlive it; event and payload are
    // moved in, since the caller returns before the task runs.
    shell::post_to_ui([&windows, event = std::move(event), payload = std::move(payload)] {
        if (APP_IS_SHUTTING_DOWN.load()) return;
        windows.emit_now(nullptr, nullptr, event, payload);
    });
}

}  // namespace core
