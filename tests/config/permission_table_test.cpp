/*
 * Checks which window may call which plugin command. The table is asked for a decision on a
 * command, a window label and whether the page is local, and answers with either a list of scope
 * numbers or an error text. The tests walk through the full list of commands for several labels,
 * then check scopes, refusals and the wildcard matching of labels.
 */
#include "config/permission_table.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The 15 commands withheld from other windows. The remaining 131 - 15 = 116 are open to every
// label tried below, so a new restricted command must be added here and to both counts in the
// first test.
const std::set<std::string> kMainAndMarketOnly = {
    "plugin:http|fetch",         "plugin:http|fetch_cancel",      "plugin:http|fetch_send",
    "plugin:http|fetch_read_body", "plugin:http|fetch_cancel_body", "plugin:process|exit",
    "plugin:process|restart",    "plugin:shell|open",             "plugin:updater|check",
    "plugin:updater|download",   "plugin:updater|download_and_install", "plugin:updater|install",
    "plugin:webview|create_webview_window", "plugin:window|create", "plugin:window|destroy",
};

TEST(PermissionTable, Has131CommandsOfWhich15AreForMainAndMarketWindows) {
    const auto commands = config::permission_table().commands();
    EXPECT_EQ(commands.size(), 131u);
    // Guards against a misspelt name: one that is not in the table would never be looked up by the
    // next test and would go unnoticed.
    for (const auto& command : kMainAndMarketOnly) {
        EXPECT_NE(std::find(commands.begin(), commands.end(), command), commands.end()) << command;
    }
}

TEST(PermissionTable, GrantsEveryCommandToExactlyTheWindowsOfItsGroup) {
    // Tries 8 labels with 131 commands, 1048 decisions in total. The two labels that are neither
    // main nor market windows must be refused exactly the 15 names in the set.
    const auto table = config::permission_table();
    const struct {
        const char* label;
        bool main_or_market;
    } windows[] = {
        {"main", true},          {"1_2:::marketView", true}, {"1_2:::marketCharts", true}, {"1_2:::matrix", true},
        {"1_2::::5", true},      {"x:::y", true},            {"radar-ab", false},          {"betfair-login", false},
    };
    for (const auto& window : windows) {
        for (const auto& command : table.commands()) {
            const bool expected = window.main_or_market || !kMainAndMarketOnly.contains(command);
            const auto decision = table.authorise(command, window.label, true);
            EXPECT_EQ(decision.ok(), expected) << command << " for " << window.label;
            if (!decision.ok()) {
                // The message is compared in full, with the label in double quotes.
                EXPECT_EQ(decision.error(), command + " not allowed on window \"" + window.label + "\"");
            }
        }
    }
}

TEST(PermissionTable, HttpCommandsCarryTheirScopeAndOthersNone) {
    const auto table = config::permission_table();
    const std::pair<const char*, int> scoped[] = {{"plugin:http|fetch", 1},
                                                  {"plugin:http|fetch_cancel", 2},
                                                  {"plugin:http|fetch_send", 3},
                                                  {"plugin:http|fetch_read_body", 4},
                                                  {"plugin:http|fetch_cancel_body", 5}};
    // Each command carries exactly one scope number, so a mix-up between two of them would be
    // caught.
    for (const auto& [command, scope] : scoped) {
        EXPECT_EQ(*table.authorise(command, "main", true), std::vector<int>{scope}) << command;
    }
    // An empty list is still a grant, only without a scope; a refusal would hold an error instead.
    EXPECT_TRUE(table.authorise("plugin:window|set_size", "radar-1", true)->empty());
}

TEST(PermissionTable, RemotePagesAndUnknownCommandsGetNothing) {
    const auto table = config::permission_table();
    // The false marks a page that is not local, and even the main window is then refused.
    EXPECT_FALSE(table.authorise("plugin:event|listen", "main", false).ok());
    // These calls are local, and the test above shows that main and market windows get every
    // listed command. A refusal here therefore means that the command is not in the table at all.
    EXPECT_FALSE(table.authorise("plugin:window|set_background_color", "main", true).ok());
    EXPECT_FALSE(table.authorise("plugin:window|set_fullscreen", "main", true).ok());
    EXPECT_FALSE(table.authorise("plugin:window|center", "1_2:::marketView", true).ok());
    EXPECT_FALSE(table.authorise("plugin:window|start_resize_dragging", "main", true).ok());
}

TEST(GlobMatches, MatchesTheWholeLabel) {
    // The pattern must cover the entire text, so "main" does not match "main2". A star may stand
    // for nothing, as in ":::" for "*:::*", or for more colons, as in "1_2::::5". In "aXbYbZc" the
    // second star takes "YbZ", while "aXbYbZ" fails for want of a final c.
    const struct {
        const char* pattern;
        const char* text;
        bool matches;
    } cases[] = {
        {"*", "", true},           {"*", "radar-1", true},         {"main", "main", true},
        {"main", "main2", false},  {"*:::*", "1_2:::marketView", true}, {"*:::*", "1_2::::5", true},
        {"*:::*", "1_2::5", false}, {"*::::*", "1_2::::5", true},   {"*::::*", "1_2:::5", false},
        {"*:::*", ":::", true},    {"a*b*c", "aXbYbZc", true},     {"a*b*c", "aXbYbZ", false},
    };
    for (const auto& c : cases) EXPECT_EQ(shell::glob_matches(c.pattern, c.text), c.matches) << c.pattern << " " << c.text;
}

}  // namespace
