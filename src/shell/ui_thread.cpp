/*
 * Passes work from any thread to the GTK main loop through one locked queue. post_to_ui appends a
 * task and schedules an idle source unless one is pending; drain_ui_queue then runs the tasks in
 * batches on the loop's thread.
 */
#include "shell/ui_thread.h"

#include <glib.h>

#include <cstdio>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

namespace shell {
namespace {

struct UiQueue {
    std::mutex mutex;
    std::deque<std::function<void()>> tasks;
    bool drain_scheduled = false;
};

UiQueue& ui_queue() {
    static UiQueue queue;
    return queue;
}

std::thread::id& ui_thread_id() {
    static std::thread::id id;
    return id;
}

// One idle source drains the whole queue, so tasks keep their posting order across threads.
gboolean drain_ui_queue(gpointer) {
    auto& queue = ui_queue();
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(queue.mutex);
        // Tasks run outside the lock, so they can call post_to_ui without deadlocking; what they
        // post waits for the next pass.
        batch.swap(queue.tasks);
    }
    for (auto& task : batch) {
        try {
            task();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "[WARN] UI task failed: %s\n", error.what());
        }
    }
    std::lock_guard lock(queue.mutex);
    // The flag is cleared under the same lock as this test, so no task can slip in unscheduled.
    if (!queue.tasks.empty()) return G_SOURCE_CONTINUE;
    queue.drain_scheduled = false;
    return G_SOURCE_REMOVE;
}

}  // namespace

void post_to_ui(std::function<void()> task) {
    auto& queue = ui_queue();
    std::lock_guard lock(queue.mutex);
    queue.tasks.push_back(std::move(task));
    if (queue.drain_scheduled) return;
    queue.drain_scheduled = true;
    g_idle_add_full(G_PRIORITY_DEFAULT, drain_ui_queue, nullptr, nullptr);
}

void adopt_ui_thread() { ui_thread_id() = std::this_thread::get_id(); }

bool on_ui_thread() { return ui_thread_id() == std::this_thread::get_id(); }

}  // namespace shell
