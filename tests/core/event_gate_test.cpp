/*
 * Checks which windows an event may reach and whether an emit has any receiver left. OpenWindows
 * stands in for the window host: it reports a fixed list of labels and records the names of the
 * events handed to it. The tests share process-wide state (closing marks, the wanted flag of the
 * main stream and the shutdown flag), so each one that changes it sets it back before it ends. The
 * checks there are EXPECT, so a failed one does not skip that reset.
 */
#include "core/event_gate.h"
#include "app/shutdown.h"
#include "shell/ui_thread.h"
#include "stream/stream_flags.h"
#include "support/command_call.h"
#include "windows/lifecycle.h"

#include <gtest/gtest.h>

namespace {

class OpenWindows : public shell::WindowEvents {
public:
    explicit OpenWindows(std::vector<std::string> labels) : labels_(std::move(labels)) {}
    std::vector<std::string> open_window_labels() const override { return labels_; }
    void emit_now(const std::string*, const std::string*, const std::string& event, const shell::Json&) override {
        delivered.push_back(event);
    }
    std::vector<std::string> delivered;

private:
    std::vector<std::string> labels_;
};

void pump() { test_support::pump_ui_thread(); }

// The flag matters to main for stream-data but not for stream-retry-later. Numbered labels must
// match to their end: a tail of 7 is accepted, 7x is not.
TEST(EventGate, EachEventHasItsOwnTargets) {
    const struct {
        const char* label;
        const char* event;
        bool main_wants_stream;
        bool wants;
    } cases[] = {
        {"main", "stream-logout", true, true},        {"1_2:::marketCharts", "stream-logout", true, false},
        {"main", "stream-retry-later", false, true},  {"1_2:::marketView", "stream-retry-later", true, false},
        {"main", "stream-data", true, true},          {"main", "stream-data", false, false},
        {"1_2:::marketView", "stream-data", false, true}, {"1_2:::marketCharts", "stream-data", true, false},
        {"1_2::::7", "stream-data", false, true},     {"1_2::::7x", "stream-data", true, false},
        {"radar-1", "stream-reconnecting", false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::window_wants_event(c.label, c.event, c.main_wants_stream), c.wants) << c.label << " " << c.event;
    }
}

TEST(EventGate, ClosingWindowsDoNotCount) {
    OpenWindows only_main({"main"});
    EXPECT_TRUE(core::has_safe_emit_targets(only_main, "is-connected"));
    // The label list still holds main, so the closing mark alone makes the next check false.
    windows::mark_window_closing("main");
    EXPECT_FALSE(core::has_safe_emit_targets(only_main, "is-connected"));

    OpenWindows charts_and_main({"main", "1_2:::marketCharts"});
    EXPECT_FALSE(core::has_safe_emit_targets(charts_and_main, "stream-logout"));
    EXPECT_TRUE(core::has_safe_emit_targets(charts_and_main, "stream-reconnecting"));
    windows::unmark_window_closing("main");

    // Main is open again here, so only the flag can take stream-data away from it.
    stream::MAIN_STREAM_WANTED.store(false);
    EXPECT_FALSE(core::has_safe_emit_targets(only_main, "stream-data"));
    stream::MAIN_STREAM_WANTED.store(true);
    EXPECT_FALSE(core::has_safe_emit_targets(OpenWindows({}), "is-connected"));
}

TEST(EventGate, ShutdownDropsEventsAlreadyOnTheirWay) {
    shell::adopt_ui_thread();
    OpenWindows open({"main"});
    core::emit_all_safe(open, "is-connected", nullptr);
    pump();
    EXPECT_EQ(open.delivered, std::vector<std::string>{"is-connected"});
    // Emitted while the app still runs and pumped after the flag is set, so the drop has to happen
    // at delivery.
    core::emit_all_safe(open, "stream-alive", nullptr);
    core::APP_IS_SHUTTING_DOWN.store(true);
    pump();
    core::emit_all_safe(open, "stream-reconnecting", nullptr);
    pump();
    EXPECT_EQ(open.delivered, std::vector<std::string>{"is-connected"});
    core::APP_IS_SHUTTING_DOWN.store(false);
}

}  // namespace
