/*
 * Holds a logind idle lock by running systemd-inhibit around a cat that waits on a pipe from this
 * process. Starting only spawns the child; the later check decides whether it stayed up, then
 * either stores its pid and pipe end or closes the pipe. The lock lasts as long as the write end
 * is open, so it also ends when this process dies. Each checked outcome leaves a one-line detail
 * that can be taken once.
 */
#include "app/idle_inhibitor.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace app {
namespace {

// The equals sign is part of each prefix, so only the exact variable name matches. The two LD_
// entries would otherwise change which libraries the child's loader picks.
constexpr const char* kStrippedVariables[] = {"LD_LIBRARY_PATH=", "LD_PRELOAD=",         "GIO_MODULE_DIR=",
                                              "GIO_EXTRA_MODULES=", "GST_PLUGIN_PATH=", "GST_PLUGIN_SYSTEM_PATH=",
                                              "GSETTINGS_SCHEMA_DIR=", "QT_PLUGIN_PATH="};

// What a missing idle lock really costs. Background throttling is not it: the windows keep their
// timers and rendering at full rate through their own settings, lock or no lock.
constexpr const char* kNoIdleLockWarning =
    "[WARN] No idle lock held - the system may go idle (screen blanking, automatic suspend) while Kelvarin runs\n";

// The running child and the write end of its standard input; closing it ends the child.
struct InhibitorHandle {
    InhibitorHandle(pid_t child, int writer) : pid(child), stdin_writer(writer) {}
    ~InhibitorHandle() { close(stdin_writer); }
    // A copy would close the same descriptor a second time.
    InhibitorHandle(const InhibitorHandle&) = delete;
    InhibitorHandle& operator=(const InhibitorHandle&) = delete;

    pid_t pid;
    int stdin_writer;
};

std::mutex& inhibitor_mutex() {
    static std::mutex mutex;
    return mutex;
}

// Access only with inhibitor_mutex held.
std::optional<InhibitorHandle>& LINUX_IDLE_INHIBITOR() {
    static std::optional<InhibitorHandle> handle;
    return handle;
}

// Separate from inhibitor_mutex, and taken while that one is held when a success is noted. Taking
// them in the opposite order elsewhere could deadlock.
std::mutex& detail_mutex() {
    static std::mutex mutex;
    return mutex;
}

std::optional<std::string>& POWER_ASSERTION_DETAIL() {
    static std::optional<std::string> detail;
    return detail;
}

// Keeps an error text in one piece within the space-separated detail line: "Permission denied"
// becomes "Permission_denied".
std::string underscored(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c == ' ') c = '_';
    }
    return result;
}

// The pointers refer to the strings of the live environment, so it must not change until the spawn
// has returned.
std::vector<char*> child_environment() {
    std::vector<char*> variables;
    for (char** entry = environ; *entry; ++entry) {
        bool stripped = false;
        for (const char* prefix : kStrippedVariables) stripped = stripped || std::strncmp(*entry, prefix, std::strlen(prefix)) == 0;
        if (!stripped) variables.push_back(*entry);
    }
    // posix_spawnp finds the end of the list by this null pointer.
    variables.push_back(nullptr);
    return variables;
}

}  // namespace

std::string inhibitor_ok(long pid) { return "os=linux kind=logind-idle result=ok pid=" + std::to_string(pid); }
std::string inhibitor_refused(int exit_code) {
    return "os=linux kind=logind-idle result=refused exit=" + std::to_string(exit_code);
}
std::string inhibitor_unknown(std::string_view error) {
    return "os=linux kind=logind-idle result=unknown err=" + underscored(error);
}
std::string inhibitor_failed(std::string_view error) {
    return "os=linux kind=logind-idle result=fail err=" + underscored(error);
}

void note_power_assertion(std::string detail) {
    std::lock_guard lock(detail_mutex());
    POWER_ASSERTION_DETAIL() = std::move(detail);
}

// Clears the detail as it hands it over, so a second call returns nothing until another outcome is
// noted.
std::optional<std::string> take_power_assertion_detail() {
    std::lock_guard lock(detail_mutex());
    return std::exchange(POWER_ASSERTION_DETAIL(), std::nullopt);
}

std::chrono::milliseconds idle_inhibitor_settle() {
    constexpr std::chrono::milliseconds kSettle(150);
#if KELVARIN_TEST_BUILD
    if (const char* text = std::getenv("KELVARIN_TEST_INHIBITOR_SETTLE_MS")) {
        char* end = nullptr;
        errno = 0;
        const long ms = std::strtol(text, &end, 10);
        // The whole text must be a number from 1 to 10000: "250" gives 250 ms, while "250ms" and
        // "0" fall back to 150 ms.
        if (errno == 0 && end != text && *end == '\0' && ms >= 1 && ms <= 10000) return std::chrono::milliseconds(ms);
    }
#endif
    return kSettle;
}

StartedInhibitor start_idle_inhibitor() {
    int pipe_ends[2];
    // Close-on-exec matters most for the write end: if the child inherited it, cat would never see
    // end of input after this process closed its own.
    if (pipe2(pipe_ends, O_CLOEXEC) != 0) return {-1, -1, errno, {}};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicate on standard input does not carry close-on-exec, so it survives into the child.
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>("systemd-inhibit"), const_cast<char*>("--what=idle"),
                    const_cast<char*>("--who=Kelvarin"), const_cast<char*>("--why=Live market data connection"),
                    const_cast<char*>("--mode=block"), const_cast<char*>("cat"), nullptr};
    auto environment = child_environment();
    pid_t pid = -1;
    // Returns the error number directly instead of setting errno, and looks the program up through
    // PATH.
    const int error = posix_spawnp(&pid, "systemd-inhibit", &actions, nullptr, argv, environment.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_ends[0]);
    if (error != 0) {
        close(pipe_ends[1]);
        return {-1, -1, error, {}};
    }
    // The caller now owns the write end and must pass the result to check_idle_inhibitor, which
    // stores or closes it.
    return {pid, pipe_ends[1], 0, std::chrono::steady_clock::now()};
}

void check_idle_inhibitor(const StartedInhibitor& child, std::chrono::milliseconds settle) {
    if (child.pid < 0) {
        const std::string reason = std::strerror(child.error);
        std::fprintf(stderr, "[WARN] systemd-inhibit unavailable: %s\n", reason.c_str());
        note_power_assertion(inhibitor_failed(reason));
        std::fputs(kNoIdleLockWarning, stderr);
        return;
    }
    // Time already spent since the start counts: a child started 100 ms ago with a 150 ms settle
    // time is waited on for about 50 ms more.
    std::this_thread::sleep_until(child.at + settle);
    int status = 0;
    // Does not block: zero means the child is still running, which is taken as the lock being
    // held, and its own pid means it has exited and is now reaped.
    const pid_t checked = waitpid(child.pid, &status, WNOHANG);
    if (checked == 0) {
        std::lock_guard lock(inhibitor_mutex());
        // Destroying an earlier handle closes its pipe, which ends that older child before the new
        // one takes its place.
        LINUX_IDLE_INHIBITOR().reset();
        LINUX_IDLE_INHIBITOR().emplace(child.pid, child.stdin_writer);
        note_power_assertion(inhibitor_ok(child.pid));
        return;
    }
    // No handle took over the write end on this path, so it is closed here.
    close(child.stdin_writer);
    if (checked == child.pid) {
        // A child ended by a signal has no exit code and is reported as exit=-1.
        note_power_assertion(inhibitor_refused(WIFEXITED(status) ? WEXITSTATUS(status) : -1));
    } else {
        note_power_assertion(inhibitor_unknown(std::strerror(errno)));
    }
    std::fputs(kNoIdleLockWarning, stderr);
}

}  // namespace app
