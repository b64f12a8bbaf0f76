#include "stream/connection_log.h"
#include "stream/log_writer_queue.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

// Queues a connection-log line behind a slow job and returns from main at once: the line reaches
// the log in the folder given only if the way out waits for the writer.
int main(int argc, char** argv) {
    if (argc != 2) return 2;
    std::function<void()> slow = [] { std::this_thread::sleep_for(std::chrono::milliseconds(200)); };
    if (!stream::queue_log_job(slow)) return 3;
    stream::ConnectionLogSeams seams = stream::process_connection_log_seams();
    seams.config_dir = [folder = std::filesystem::path(argv[1])]() -> std::optional<std::filesystem::path> {
        return folder;
    };
    stream::log_conn_event_with(seams, "exit-probe", "queued-last", false);
    return 0;
}
