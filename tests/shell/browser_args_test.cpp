/*
 * Checks how a string of browser switches is translated into three behaviour flags plus a list of
 * the switches that have no counterpart.
 */
#include "config/identity.h"
#include "shell/browser_args.h"

#include <gtest/gtest.h>

namespace {

TEST(BrowserArgs, TheMainWindowSwitchesMapOntoWebKitSettings) {
    EXPECT_EQ(config::kAdditionalBrowserArgs.size(), 217u);
    const auto effects = shell::interpret_browser_args(config::kAdditionalBrowserArgs);
    EXPECT_TRUE(effects.autoplay_without_gesture);
    EXPECT_TRUE(effects.keep_timers_in_background);
    EXPECT_TRUE(effects.keep_rendering_in_background);
    // The switch is reported whole; the commas in its value do not split it.
    EXPECT_EQ(effects.without_equivalent,
              std::vector<std::string>{"--disable-features=msWebOOUI,msPdfOOUI,msSmartScreenProtection"});
}

TEST(BrowserArgs, EmptyAndUnknownSwitchesChangeNothing) {
    // The last entry is a known switch with another value, so the name alone must not turn
    // autoplay on.
    for (const char* args : {"", "   ", "--enable-foo", "--autoplay-policy=user-gesture-required"}) {
        const auto effects = shell::interpret_browser_args(args);
        EXPECT_FALSE(effects.autoplay_without_gesture || effects.keep_timers_in_background ||
                     effects.keep_rendering_in_background)
            << args;
    }
}

}  // namespace
