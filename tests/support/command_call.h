#pragma once

// Calling the program's own commands from tests as a given window, with the UI thread
// pumped until the answer arrives (asynchronous commands answer through it).

#include "app/dispatcher.h"
#include "shell/invocation.h"
#include "shell/window_events.h"

#include <glib.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

namespace test_support {

struct CommandAnswer {
    bool ok;
    std::string body;  // JSON text of a value, or the error text
    bool operator==(const CommandAnswer&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const CommandAnswer& answer) {
    return out << (answer.ok ? "ok " : "error ") << answer.body;
}

// Runs the default main context a few rounds: tasks posted to the UI thread run.
inline void pump_ui_thread(int rounds = 50) {
    for (int i = 0; i < rounds; ++i) g_main_context_iteration(nullptr, FALSE);
}

// Starts a command with a reply of its own and pumps the UI thread until it answers.
template <class Start>
CommandAnswer answer_of(Start start, std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    std::optional<CommandAnswer> answer;
    shell::Reply reply([&](shell::ReplyKind kind, std::string body) {
        answer = CommandAnswer{kind != shell::ReplyKind::Error, std::move(body)};
    });
    start(reply);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!answer && std::chrono::steady_clock::now() < deadline) {
        g_main_context_iteration(nullptr, FALSE);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return answer.value_or(CommandAnswer{false, "no answer"});
}

inline CommandAnswer call_command(shell::WindowEvents& windows, const std::string& caller, const std::string& command,
                                  shell::Json args) {
    return answer_of([&](const shell::Reply& reply) {
        app::dispatch_command(windows, {caller, command, std::move(args), std::nullopt}, reply);
    });
}

}  // namespace test_support
