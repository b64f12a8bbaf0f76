/*
 * Checks that windows::apply_window_policy picks isolated storage from the label's "radar-" prefix
 * and turns devtools off whatever the window.
 */
#include "windows/window_policy.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowPolicy, EachStatisticsWindowGetsAStoreOfItsOwnAndAppWindowsShareTheirs) {
    const struct {
        const char* label;
        bool own_store;
    } cases[] = {
        {"radar-123456", true},
        {"radar-", true},
        {"main", false},
        {"1_23:::marketView", false},
        {"1_23::::45", false},
    };
    for (const auto& c : cases) {
        shell::WindowOptions options;
        options.label = c.label;
        // Starts as true so that the check below proves the policy clears it, rather than finding
        // a default.
        options.devtools = true;
        windows::apply_window_policy(options);
        EXPECT_EQ(options.isolated_storage, c.own_store) << c.label;
        EXPECT_EQ(options.devtools, false) << c.label;
    }
}

}  // namespace
