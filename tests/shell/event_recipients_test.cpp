/*
 * Checks which windows receive an event, judged from the window's label, the address it currently
 * shows and an optional target label. The page must belong to the app and the target, if given,
 * must equal the label.
 */
#include "shell/event_recipients.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(EventRecipients, OnlyWindowsShowingAppPagesHearEventsAndATargetNarrowsThem) {
    const std::string main = "main";
    const std::string login = "betfair-login";
    const struct {
        const char* label;
        const char* uri;
        const std::string* target;
        bool hears;
    } cases[] = {
        {"main", "kelvarin://localhost/index.html#/", nullptr, true},
        {"main", "kelvarin://localhost/index.html#/", &main, true},
        {"1_2:::marketView", "kelvarin://localhost/index.html", &main, false},
        {"radar-7", "kelvarin://localhost/radar.html?matchId=7", nullptr, true},
        {"betfair-login", "https://identitysso.betfair.com/view/login", nullptr, false},
        {"betfair-login", "https://identitysso.betfair.com/view/login", &login, false},
        {"betfair-login", "https://127.0.0.1:8443/kelvarin-auth-complete", nullptr, false},
        {"automation-1", "", nullptr, false},
        {"main", "about:blank", nullptr, false},
        {"main", "kelvarin://localhost.evil/index.html", nullptr, false},
    };
    // A null target addresses every window that shows an app page. Naming the login window as
    // target does not help it, because its page is foreign; likewise the main window hears nothing
    // while at about:blank.
    for (const auto& c : cases) {
        EXPECT_EQ(shell::hears_event(c.label, c.uri, c.target), c.hears)
            << c.label << " " << c.uri << " " << (c.target ? *c.target : "*");
    }
}

}  // namespace
