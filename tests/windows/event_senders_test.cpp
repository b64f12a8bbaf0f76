/*
 * Checks which events a page may send, by window label and event name. shell::may_page_send_event
 * is given windows::may_send_event as the program's own rule, so the table covers both the general
 * ban on shell events and the per-window limits, along with the exact refusal texts.
 */
#include "windows/event_senders.h"

#include "shell/page_events.h"

#include <gtest/gtest.h>

namespace {

TEST(EventSenders, PagesNeverSendShellEventsAndOnlyMainSendsTheCloseControls) {
    const struct {
        const char* sender;
        const char* event;
        const char* refusal;  // null when sent
    } cases[] = {
        {"main", "shell://close-requested",
         "event \"shell://close-requested\" is the shell's own: pages may listen to it, not send it"},
        {"radar-7", "shell://resize", "event \"shell://resize\" is the shell's own: pages may listen to it, not send it"},
        {"main", "show-close-confirmation", nullptr},
        {"main", "close-guard-release", nullptr},
        {"1_2:::marketView", "close-guard-release", "window \"1_2:::marketView\" may not send event \"close-guard-release\""},
        {"radar-7", "show-close-confirmation", "window \"radar-7\" may not send event \"show-close-confirmation\""},
        {"betfair-login", "close-guard-release", "window \"betfair-login\" may not send event \"close-guard-release\""},
        {"mainx", "close-guard-release", "window \"mainx\" may not send event \"close-guard-release\""},
        {"1_2:::marketView", "market-undock-window-closed", nullptr},
        {"radar-7", "radar-mapping-request", nullptr},
        {"radar-7", "shell:close-requested", nullptr},
    };
    for (const auto& c : cases) {
        // The ban on shell events holds even for main, which the program's rule lets send the
        // close controls.
        const auto sent = shell::may_page_send_event(c.sender, c.event, windows::may_send_event);
        if (c.refusal) {
            ASSERT_FALSE(sent) << c.sender << " " << c.event;
            // The whole message is compared, so rewording a refusal means changing this table.
            EXPECT_EQ(sent.error(), c.refusal);
        } else {
            EXPECT_TRUE(sent) << c.sender << " " << c.event << ": " << sent.error();
        }
    }
}

}  // namespace
