/*
 * Checks path splitting, joining and normalising, and the lookup of named directories for an app
 * identifier.
 */
#include "shell/path_ops.h"

#include <gtest/gtest.h>

namespace {

TEST(PathOps, SplitsAndJoinsPathsAsText) {
    EXPECT_EQ(shell::path_basename("/a/b/sound.mp3", ""), "sound.mp3");
    EXPECT_EQ(shell::path_basename("/a/b/sound.mp3", ".mp3"), "sound");
    EXPECT_EQ(shell::path_basename("/a/b/", ""), "b");
    EXPECT_EQ(shell::path_dirname("/a/b/sound.mp3"), "/a/b");
    EXPECT_EQ(shell::path_dirname("sound.mp3"), ".");
    EXPECT_EQ(shell::path_extname("/a/b/sound.mp3"), "mp3");
    EXPECT_EQ(shell::path_extname("/a/b/README"), "");
    EXPECT_TRUE(shell::path_is_absolute("/a"));
    EXPECT_FALSE(shell::path_is_absolute("a/b"));
    // The ".." cancels the "b" before it, leaving a/c/d.txt.
    EXPECT_EQ(shell::path_join({"a", "b", "../c", "d.txt"}), "a/c/d.txt");
    EXPECT_EQ(shell::path_normalize("/a/./b//../c/"), "/a/c");
    EXPECT_EQ(shell::path_normalize(""), ".");
    EXPECT_EQ(shell::path_resolve({"x", "../y"}, "/home/t"), "/home/t/y");
    // An absolute part discards the base directory given as the second argument.
    EXPECT_EQ(shell::path_resolve({"/etc", "hosts"}, "/home/t"), "/etc/hosts");
}

TEST(PathOps, ResolvesNamedDirectories) {
    const auto config = shell::resolve_directory("appConfig", "", "com.kelvarin.tradedesk");
    ASSERT_TRUE(config.ok());
    // Only the ending is compared, because the leading directories depend on the user's
    // environment.
    EXPECT_TRUE(config->ends_with("/com.kelvarin.tradedesk")) << *config;
    const auto below = shell::resolve_directory("appData", "sounds/a.mp3", "id");
    ASSERT_TRUE(below.ok());
    EXPECT_TRUE(below->ends_with("/id/sounds/a.mp3")) << *below;
    // An absolute subpath is refused, as it would lead outside the named directory.
    EXPECT_FALSE(shell::resolve_directory("appData", "/etc/passwd", "id").ok());
    EXPECT_EQ(shell::resolve_directory("nowhere", "", "id").error(), "unknown directory: nowhere");
}

}  // namespace
