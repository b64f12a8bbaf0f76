/*
 * Feeds window events to the lifecycle code and checks the focus set, the closing set and the
 * commands that reach the stream channel. A recording sender takes the place of the real channel
 * and keeps each command in order. Events for main that concern shutdown go through the app's
 * hook, the others straight to windows::handle_window_event. State carries over between tests in
 * one process, so the tests look at the latest commands or at growth in their number.
 */
#include "app/window_event_hook.h"
#include "core/shutdown_flags.h"
#include "stream/commands.h"
#include "stream/stream_flags.h"
#include "windows/lifecycle.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using shell::WindowEvent;

// The sets and the command channel are process-wide, as in the program. Each test stands
// alone (CTest runs each in its own process); the first must also run before any channel
// exists when the whole file runs in one process.
std::vector<stream::ConnCmd>& sent() {
    // A function-local static, so the recording sender and all the tests share one list for the
    // life of the process.
    static std::vector<stream::ConnCmd> commands;
    return commands;
}

void attach_channel() {
    // The sender can be installed once per process, so later fixtures keep the one already there.
    if (stream::has_command_sender()) return;
    stream::set_command_sender([](stream::ConnCmd command) {
        sent().push_back(std::move(command));
        return true;
    });
}

class WindowLifecycleWithChannel : public ::testing::Test {
protected:
    void SetUp() override { attach_channel(); }
};

// Picks the labels out of the Deregister commands, oldest first, so back() is the window
// deregistered last.
std::vector<std::string> deregistered() {
    std::vector<std::string> labels;
    for (const auto& command : sent()) {
        if (const auto* deregister = std::get_if<stream::Deregister>(&command)) labels.push_back(deregister->label);
    }
    return labels;
}

TEST(WindowLifecycle, ADestroyedWindowBeforeTheChannelExistsSendsNothing) {
    ASSERT_FALSE(stream::has_command_sender());
    windows::handle_window_event("1_9:::marketView", WindowEvent::Destroyed);
    EXPECT_TRUE(sent().empty());
    attach_channel();
    // A second sender is refused, which is why attach_channel() looks before it installs one.
    EXPECT_FALSE(stream::set_command_sender([](stream::ConnCmd) { return false; }));
}

TEST_F(WindowLifecycleWithChannel, TheApplicationStartsFocusedAndFocusFollowsTheWindows) {
    // No event has named main yet, so this is the starting state and not the effect of a Focused
    // event.
    EXPECT_TRUE(windows::is_window_focused("main"));
    // The new window gains focus before the old one loses it. Both count as focused for a moment,
    // and the late Unfocused must remove main alone.
    windows::handle_window_event("1_2:::marketView", WindowEvent::Focused);
    windows::handle_window_event("main", WindowEvent::Unfocused);
    EXPECT_TRUE(windows::is_window_focused("1_2:::marketView"));
    EXPECT_FALSE(windows::is_window_focused("main"));
    // Focus moving back, with the two events the other way round.
    windows::handle_window_event("1_2:::marketView", WindowEvent::Unfocused);
    // In this order there is a gap in which no window has focus, and the code reports it as such.
    EXPECT_FALSE(windows::any_window_focused());
    windows::handle_window_event("main", WindowEvent::Focused);
    EXPECT_TRUE(windows::any_window_focused());
}

TEST_F(WindowLifecycleWithChannel, AMarketWindowIsClosingFromItsCloseRequestUntilItIsDestroyed) {
    const std::string label = "1_3::::77";
    windows::handle_window_event(label, WindowEvent::Focused);
    windows::handle_window_event(label, WindowEvent::CloseRequested);
    EXPECT_TRUE(windows::is_window_closing(label));
    // An unrelated event between the request and the destruction must not disturb the bookkeeping.
    windows::handle_window_event(label, WindowEvent::Resized);
    windows::handle_window_event(label, WindowEvent::Destroyed);
    EXPECT_FALSE(windows::is_window_closing(label));
    EXPECT_FALSE(windows::is_window_focused(label));
    EXPECT_EQ(deregistered().back(), label);
}

TEST_F(WindowLifecycleWithChannel, UnmarkingTwiceReportsFalseTheSecondTime) {
    windows::mark_window_closing("radar-4");
    // Marking twice leaves a single mark, so one unmark clears it and the next finds nothing.
    windows::mark_window_closing("radar-4");
    EXPECT_TRUE(windows::unmark_window_closing("radar-4"));
    EXPECT_FALSE(windows::unmark_window_closing("radar-4"));
}

// The main window's shutdown is the app's hook around the bookkeeping.
void main_window_event(const std::string& label, WindowEvent event) { app::window_event_hook([] {})(label, event); }

// main_window_event builds a new hook for each event, so anything that links a close request to
// the later destruction has to live in process-wide state.
TEST_F(WindowLifecycleWithChannel, DestroyingTheMainWindowWithoutConfirmationStartsShutdown) {
    core::APP_IS_SHUTTING_DOWN.store(false);
    main_window_event("main", WindowEvent::CloseRequested);
    // Without confirmation a close request for main changes nothing: it is neither marked as
    // closing nor taken as the start of shutdown.
    EXPECT_FALSE(windows::is_window_closing("main"));
    EXPECT_FALSE(core::APP_IS_SHUTTING_DOWN.load());
    main_window_event("main", WindowEvent::Destroyed);
    EXPECT_TRUE(core::APP_IS_SHUTTING_DOWN.load());
    EXPECT_TRUE(stream::STOP_REQUESTED.load());
    EXPECT_FALSE(windows::is_window_closing("main"));
    ASSERT_GE(sent().size(), 2u);
    // Stop sits one place before the end, which leaves the last place for main's Deregister.
    EXPECT_TRUE(std::holds_alternative<stream::Stop>(sent()[sent().size() - 2]));
    EXPECT_EQ(deregistered().back(), "main");
}

TEST_F(WindowLifecycleWithChannel, AConfirmedCloseRequestOfMainBeginsShutdownAgain) {
    // Earlier tests may have left commands in the list, so growth is measured from here.
    const auto before = sent().size();
    core::APP_CLOSE_CONFIRMED.store(true);
    main_window_event("main", WindowEvent::CloseRequested);
    EXPECT_TRUE(windows::is_window_closing("main"));
    ASSERT_EQ(sent().size(), before + 1);
    EXPECT_TRUE(std::holds_alternative<stream::Stop>(sent().back()));
    main_window_event("main", WindowEvent::Destroyed);
    // The close request already sent Stop, so the destruction adds one command, the Deregister,
    // and no second Stop.
    EXPECT_EQ(sent().size(), before + 2);
    EXPECT_EQ(deregistered().back(), "main");
}

}  // namespace
