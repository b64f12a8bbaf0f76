#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>

namespace app {

// Keeps the desktop from going idle while the program runs: `systemd-inhibit` (found on PATH)
// holds the logind idle lock around a `cat` that reads a pipe only this process holds open.
// Starting returns at once, so that start-up goes on while the child settles; the check waits
// for what is left of `settle` since the start and keeps a child still running. The outcome is
// noted for the "power-assertion" log line; failures warn on standard error.
struct StartedInhibitor {
    pid_t pid = -1;
    int stdin_writer = -1;
    int error = 0;  // errno of a failed start
    std::chrono::steady_clock::time_point at;
};
StartedInhibitor start_idle_inhibitor();
void check_idle_inhibitor(const StartedInhibitor& started, std::chrono::milliseconds settle);

// How long start-up lets the inhibitor settle: 150 ms. A test build takes a longer wait from
// KELVARIN_TEST_INHIBITOR_SETTLE_MS (1 to 10000), so a test sees a slow refusal as a refusal.
std::chrono::milliseconds idle_inhibitor_settle();

// POWER_ASSERTION_DETAIL: replaced by each note, emptied when taken.
void note_power_assertion(std::string detail);
std::optional<std::string> take_power_assertion_detail();

// The outcome texts; an error text has each space replaced by "_".
std::string inhibitor_ok(long pid);
std::string inhibitor_refused(int exit_code);
std::string inhibitor_unknown(std::string_view error);
std::string inhibitor_failed(std::string_view error);

}  // namespace app
