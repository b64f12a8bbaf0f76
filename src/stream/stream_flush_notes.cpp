#include "stream/stream_flush_notes.h"

#if KELVARIN_TEST_BUILD
#include <fcntl.h>
#include <glib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#endif

namespace stream {

#if KELVARIN_TEST_BUILD
namespace {

// Opened once; -1 when the variable is not set or the file cannot be opened.
int flushes_file() {
    static const int fd = [] {
        const char* path = std::getenv("KELVARIN_STREAM_FLUSHES");
        return path ? open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600) : -1;
    }();
    return fd;
}

}  // namespace

void note_stream_flush(FlushStage stage, std::size_t bytes) {
    if (flushes_file() < 0) return;
    char line[80];
    const int length = std::snprintf(line, sizeof line, "%c %lld %lld %zu\n", static_cast<char>(stage),
                                     static_cast<long long>(g_get_monotonic_time()),
                                     static_cast<long long>(g_get_real_time()), bytes);
    // One write per line, so the two threads' lines never interleave; a lost line only drops a sample.
    [[maybe_unused]] const ssize_t written = write(flushes_file(), line, static_cast<std::size_t>(length));
}
#else
void note_stream_flush(FlushStage, std::size_t) {}
#endif

}  // namespace stream
