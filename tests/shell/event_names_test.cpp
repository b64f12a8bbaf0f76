/*
 * Checks that event names may hold letters, digits, hyphen, slash, colon and underscore, and that
 * empty or non-ASCII names are refused.
 */
#include "shell/event_names.h"

#include <gtest/gtest.h>

namespace {

TEST(EventNames, AllowOnlyTheSafeCharacterSet) {
    for (const char* good : {"stream-data", "local-storage-update", "a/b:c_d", "X1"}) {
        EXPECT_TRUE(shell::is_valid_event_name(good)) << good;
    }
    for (const char* bad : {"", "with space", "quote\"", "semi;colon", "dot.name", "caf\xC3\xA9"}) {
        EXPECT_FALSE(shell::is_valid_event_name(bad)) << bad;
    }
}

}  // namespace
