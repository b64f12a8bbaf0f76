#include "core/async_runtime.h"
#include "app/shutdown.h"
#include "shell/ui_thread.h"
#include "stream/commands.h"
#include "stream/connection_log.h"
#include "stream/scratch_dir.h"
#include "stream/stop_signal.h"
#include "stream/stream_flags.h"
#include "support/command_call.h"
#include "windows/lifecycle.h"

#include <asio/co_spawn.hpp>
#include <asio/detached.hpp>
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <regex>
#include <thread>

namespace {

class NoWindows : public shell::WindowEvents {
public:
    std::vector<std::string> open_window_labels() const override { return {"main"}; }
    void emit_now(const std::string*, const std::string*, const std::string&, const shell::Json&) override {}
};

// The flags are process-wide; each test leaves them as a fresh process has them.
class ConfirmAppClose : public ::testing::Test {
protected:
    void SetUp() override {
        shell::adopt_ui_thread();
        ::setenv("XDG_CONFIG_HOME", dir.root().c_str(), 1);
        reset_flags();
    }
    void TearDown() override {
        reset_flags();
        windows::unmark_window_closing("main");
    }
    static void reset_flags() {
        core::APP_CLOSE_CONFIRMED.store(false);
        core::APP_IS_SHUTTING_DOWN.store(false);
        stream::STOP_REQUESTED.store(false);
    }

    test_support::CommandAnswer confirm(const std::string& caller) {
        return test_support::call_command(windows, caller, "confirm_app_close", shell::Json::object());
    }

    // Lines come from one background writer in order: once the marker is there, so is
    // everything written before it.
    std::vector<std::string> log_lines_after_marker() {
        stream::log_conn_event_inner("test-marker", "", false);
        const auto path = dir.root() / "kelvarin" / "connection.log";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        for (;;) {
            auto lines = stream_test::read_lines(path);
            const bool marked = std::ranges::any_of(lines, [](const auto& l) { return l.find(" event=test-marker ") != std::string::npos; });
            if (marked || std::chrono::steady_clock::now() > deadline) return lines;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    static long confirmed_lines(const std::vector<std::string>& lines) {
        return std::ranges::count_if(lines, [](const auto& l) { return l.find(" event=app-close-confirmed ") != std::string::npos; });
    }

    stream_test::ScratchDir dir;
    NoWindows windows;
};

TEST_F(ConfirmAppClose, OnlyTheMainWindowMayQuitAndARefusalChangesNothing) {
    for (const char* caller : {"1_2:::marketView", "1_2::::3", "radar-1", "betfair-login", "Main"}) {
        EXPECT_EQ(confirm(caller), (test_support::CommandAnswer{false, "only the main window can quit the app"}))
            << caller;
    }
    EXPECT_FALSE(core::APP_CLOSE_CONFIRMED.load());
    EXPECT_FALSE(core::APP_IS_SHUTTING_DOWN.load());
    EXPECT_FALSE(stream::STOP_REQUESTED.load());
    EXPECT_FALSE(windows::is_window_closing("main"));
    EXPECT_EQ(confirmed_lines(log_lines_after_marker()), 0);
}

TEST_F(ConfirmAppClose, TwoConfirmationsLogOnceAndBothAnswerNull) {
    EXPECT_EQ(confirm("main"), (test_support::CommandAnswer{true, "null"}));
    EXPECT_TRUE(core::APP_CLOSE_CONFIRMED.load());
    EXPECT_TRUE(core::APP_IS_SHUTTING_DOWN.load());
    EXPECT_TRUE(stream::STOP_REQUESTED.load());
    EXPECT_TRUE(windows::is_window_closing("main"));
    EXPECT_EQ(confirm("main"), (test_support::CommandAnswer{true, "null"}));

    const auto lines = log_lines_after_marker();
    ASSERT_EQ(confirmed_lines(lines), 1);
    const auto line = *std::ranges::find_if(lines, [](const auto& l) { return l.find(" event=app-close-confirmed ") != std::string::npos; });
    // An empty detail: nothing follows the attempts field but its separating space.
    EXPECT_TRUE(std::regex_search(line, std::regex(" attempts=[0-9]+ $"))) << line;
}

TEST(AppShutdown, ShutdownWakesAConnectionAttemptWaitingForTheStop) {
    stream::STOP_REQUESTED.store(false);
    std::atomic<bool> woke{false};
    asio::co_spawn(
        core::async_runtime().context(),
        [&]() -> asio::awaitable<void> {
            co_await stream::wait_for_stop(stream::process_stop_signal());
            woke.store(true);
        },
        asio::detached);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(woke.load());
    app::begin_app_shutdown();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!woke.load() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(woke.load());
    core::APP_IS_SHUTTING_DOWN.store(false);
    stream::STOP_REQUESTED.store(false);
    windows::unmark_window_closing("main");
}

}  // namespace
