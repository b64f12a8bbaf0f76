/*
 * Turns a batch of stream lines into one event for each window that should receive it. The sending
 * half runs on the caller's thread: it fetches the shared target, returns the buffer to the pool
 * when no window can take it, and otherwise posts a task that owns the batch and shares the
 * target. On the UI thread that task encodes the batch once as a JSON string, then picks the whole
 * payload, a filtered one or nothing for each open window. Until a target has been set, batches
 * are dropped.
 */
#include "stream/stream_fanout.h"

#include "core/event_gate.h"
#include "core/shutdown_flags.h"
#include "shell/ui_thread.h"
#include "stream/connection_log.h"
#include "stream/json_string.h"
#include "stream/market_view_filter.h"
#include "stream/mono_clock.h"
#include "stream/stream_event_buffer.h"
#include "stream/stream_flush_notes.h"
#include "stream/stream_flags.h"
#include "windows/lifecycle.h"

#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <set>

namespace stream {
namespace {

constexpr std::string_view kStreamDataEvent = "stream-data";

struct TargetSlot {
    std::mutex mutex;
    std::shared_ptr<const StreamFanoutTarget> target;
};

TargetSlot& target_slot() {
    static TargetSlot slot;
    return slot;
}

// Copies the pointer under the lock and releases it at once. A posted task holds its own copy, so
// replacing the target meanwhile does not destroy the one in use.
std::shared_ptr<const StreamFanoutTarget> current_target() {
    TargetSlot& slot = target_slot();
    const std::lock_guard lock(slot.mutex);
    return slot.target;
}

// The set is copied so that no window is emitted to from inside the callback.
std::set<std::string, std::less<>> closing_windows_now() {
    std::set<std::string, std::less<>> copy;
    windows::with_closing_windows([&](const auto& closing) { copy = closing; });
    return copy;
}

// A batch's payload is written into the same memory batch after batch: a fresh string for
// each was twice the batch in newly faulted pages. One grown by a rare huge batch is let go.
constexpr std::size_t kKeptPayloadBytes = 4 * kBatchBufferCapacity;

std::string& ui_payload_buffer() {
    thread_local std::string payload;
    return payload;
}

// One window's failure is not the others'.
void emit_to_window(shell::WindowEvents& windows, const std::string& label, const std::string& payload_json) {
    static const std::string event(kStreamDataEvent);
    try {
        windows.emit_json_now(&label, nullptr, event, payload_json);
    } catch (const std::exception&) {
    }
}

}  // namespace

StreamFanoutTarget shell_fanout_target(shell::WindowEvents& windows) {
    return {
        .windows = &windows,
        .post_to_ui =
            [](std::function<void()> task) -> util::Result<util::Unit> {
            shell::post_to_ui(std::move(task));
            return util::Unit{};
        },
        .log = [](std::string_view event, std::string_view detail) { log_conn_event_inner(event, detail, false); },
    };
}

void set_stream_fanout_target(StreamFanoutTarget target) {
    auto shared = std::make_shared<const StreamFanoutTarget>(std::move(target));
    TargetSlot& slot = target_slot();
    const std::lock_guard lock(slot.mutex);
    slot.target = std::move(shared);
}

void emit_stream_data_to_windows(std::string batch) {
    if (core::APP_IS_SHUTTING_DOWN.load()) return;
    std::shared_ptr<const StreamFanoutTarget> target = current_target();
    if (!target || !target->windows || !core::has_safe_emit_targets(*target->windows, kStreamDataEvent)) {
        batch_buffer_pool().give_back(std::move(batch));
        return;
    }

    // Taken before the lambda's capture moves the batch away; the failure log below still needs
    // the size.
    const std::size_t bytes = batch.size();
    note_stream_flush(FlushStage::flushed, bytes);
    // The buffer goes back to the pool once delivered; a task that never runs frees it.
    auto posted = target->post_to_ui([target, batch = std::move(batch)]() mutable {
        deliver_stream_batch(*target->windows, batch);
        batch_buffer_pool().give_back(std::move(batch));
    });
    if (!posted) {
        target->log("stream-batch-dropped", "reason=main-thread-dispatch-failed bytes=" + std::to_string(bytes) +
                                                " err=" + posted.error());
    }
}

void deliver_stream_batch(shell::WindowEvents& windows, const std::string& batch) {
    // Checked again because shutdown may have begun while the task waited in the UI thread's
    // queue.
    if (core::APP_IS_SHUTTING_DOWN.load()) return;
    const MonoInstant started = MonoClock::now();
    const std::set<std::string, std::less<>> closing = closing_windows_now();
    // One encoding serves "main" and every market view that takes the whole batch; only filtered
    // shares are encoded separately.
    std::string& full_payload = ui_payload_buffer();
    json_string_into(batch, full_payload);

    for (const std::string& label : windows.open_window_labels()) {
        if (closing.contains(label)) continue;
        if (label == "main") {
            if (MAIN_STREAM_WANTED.load()) {
                emit_to_window(windows, label, full_payload);
                note_stream_flush(FlushStage::delivered_to_main, batch.size());
            }
            continue;
        }
        const std::optional<std::string> market = stream_market_of_label(label);
        if (!market) continue;
        const MarketViewShare share = market_view_share(batch, *market);
        // A share of any other kind sends this window nothing.
        if (share.kind == MarketViewShare::Kind::WholeBatch) emit_to_window(windows, label, full_payload);
        if (share.kind == MarketViewShare::Kind::Filtered) emit_to_window(windows, label, json_string_of(share.filtered));
    }

    // Clearing would keep the memory, so the string is swapped with an empty one. The limit is 4 *
    // 327,680 = 1,310,720 bytes of capacity.
    if (full_payload.capacity() > kKeptPayloadBytes) std::string().swap(full_payload);

    const MonoInstant finished = MonoClock::now();
    // Keeps the difference positive before it is cast to unsigned and added to the total.
    if (finished > started) {
        STREAM_DISPATCH_NANOS.fetch_add(
            static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(finished - started).count()));
    }
}

}  // namespace stream
