#include "app/shutdown.h"
#include "app/window_event_hook.h"
#include "stream/stream_flags.h"
#include "windows/lifecycle.h"

#include <gtest/gtest.h>

namespace {

using shell::WindowEvent;

TEST(WindowEventHook, OnlyTheMainWindowGoingClosesTheOthersAndTheStreamStopsFirst) {
    core::APP_CLOSE_CONFIRMED.store(false);
    core::APP_IS_SHUTTING_DOWN.store(false);
    stream::STOP_REQUESTED.store(false);
    int closes = 0;
    bool shutting_down_when_closed = false;
    const auto hook = app::window_event_hook([&] {
        ++closes;
        shutting_down_when_closed = core::APP_IS_SHUTTING_DOWN.load();
    });

    hook("1_2:::marketView", WindowEvent::CloseRequested);
    hook("1_2:::marketView", WindowEvent::Destroyed);
    hook("main", WindowEvent::CloseRequested);
    hook("main", WindowEvent::Focused);
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(windows::is_window_focused("main"));

    // Destroyed without the user's confirmation (a crashed page, the desktop killing it).
    hook("main", WindowEvent::Destroyed);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(shutting_down_when_closed);
    EXPECT_TRUE(stream::STOP_REQUESTED.load());
    EXPECT_FALSE(windows::is_window_closing("main"));

    core::APP_IS_SHUTTING_DOWN.store(false);
    stream::STOP_REQUESTED.store(false);
}

}  // namespace
