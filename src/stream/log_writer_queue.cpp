#include "stream/log_writer_queue.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <pthread.h>

namespace stream {
namespace {

// A disk that hangs holds the exit no longer than this.
constexpr std::chrono::seconds kExitWaitLimit{2};

struct LogWriter {
    std::mutex mutex;
    std::condition_variable ready;
    std::condition_variable ran;
    std::deque<std::function<void()>> jobs;
    std::uint64_t queued = 0;
    std::uint64_t finished = 0;
    bool started = false;
};

LogWriter& log_writer() {
    static LogWriter* writer = new LogWriter;  // outlives every caller, the exit path included
    return *writer;
}

void* run_writer(void*) {
    auto& writer = log_writer();
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(writer.mutex);
            writer.ready.wait(lock, [&] { return !writer.jobs.empty(); });
            job = std::move(writer.jobs.front());
            writer.jobs.pop_front();
        }
        job();
        {
            const std::lock_guard lock(writer.mutex);
            ++writer.finished;
        }
        writer.ran.notify_all();
    }
    return nullptr;
}

bool start_writer_thread() {
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return false;
    pthread_t thread;
    const bool started = pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED) == 0 &&
                         pthread_create(&thread, &attributes, run_writer, nullptr) == 0;
    pthread_attr_destroy(&attributes);
    return started;
}

// The detached writer would die with the process, and the lines still queued with it.
struct WaitForWriterAtExit {
    ~WaitForWriterAtExit() {
        auto& writer = log_writer();
        std::unique_lock lock(writer.mutex);
        const std::uint64_t queued = writer.queued;
        writer.ran.wait_for(lock, kExitWaitLimit, [&] { return writer.finished >= queued; });
    }
};

}  // namespace

bool queue_log_job(std::function<void()>& job) {
    auto& writer = log_writer();
    {
        std::lock_guard lock(writer.mutex);
        if (!writer.started) {
            writer.started = start_writer_thread();
            if (writer.started) {
                // Made once the writer runs; its destructor runs at exit.
                static const WaitForWriterAtExit wait_at_exit;
            }
        }
        if (!writer.started) return false;
        writer.jobs.push_back(std::move(job));
        ++writer.queued;
    }
    writer.ready.notify_one();
    return true;
}

}  // namespace stream
