#include "shell/bridge_arrivals.h"

#if KELVARIN_TEST_BUILD
#include "shell/bridge_script.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace shell {
namespace {

// Opened once; -1 when the variable is not set or the file cannot be opened.
int arrivals_file() {
    static const int fd = [] {
        const char* path = std::getenv("KELVARIN_BRIDGE_ARRIVALS");
        return path ? open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600) : -1;
    }();
    return fd;
}

gboolean note_arrival(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply*, gpointer) {
    const gint64 now = g_get_monotonic_time();
    char* text = jsc_value_is_string(message) ? jsc_value_to_string(message) : nullptr;
    const bool version = text && std::strstr(text, "\"plugin:app|version\"");
    g_free(text);
    char line[48];
    const int length = std::snprintf(line, sizeof line, "%lld %c\n", static_cast<long long>(now), version ? 'v' : 'o');
    // A lost line shows as a longer round trip in the benchmark, nothing more.
    [[maybe_unused]] const ssize_t written = write(arrivals_file(), line, static_cast<std::size_t>(length));
    return FALSE;
}

}  // namespace

void watch_bridge_arrivals(WebKitUserContentManager* content) {
    if (arrivals_file() < 0) return;
    const std::string signal = "script-message-with-reply-received::" + std::string(kBridgeHandlerName);
    g_signal_connect(content, signal.c_str(), G_CALLBACK(note_arrival), nullptr);
}

}  // namespace shell
#endif
