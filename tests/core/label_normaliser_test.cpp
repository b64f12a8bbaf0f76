/*
 * Checks that a label loses every character outside the log-safe set and is cut to 48 characters.
 */
#include "core/label_normaliser.h"

#include <gtest/gtest.h>

namespace {

TEST(Normalise, KeepsOnlyLogSafeCharactersUpTo48) {
    EXPECT_EQ(webview_watch_registry::normalise("1_234567:::marketView"), "1_234567:::marketView");
    EXPECT_EQ(webview_watch_registry::normalise("radar-a b/c\xC3\xA9\n"), "radar-abc");
    EXPECT_EQ(webview_watch_registry::normalise(std::string(60, 'x')), std::string(48, 'x'));
    // Dropped spaces do not count towards the limit: 47 x and the y make 48, so z is cut.
    EXPECT_EQ(webview_watch_registry::normalise(std::string(47, 'x') + "  yz"), std::string(47, 'x') + "y");
    EXPECT_EQ(webview_watch_registry::normalise("/// \t"), "");
}

}  // namespace
