/*
 * Checks the conversion of POSIX locale names to language tags, and the reading of the version
 * from os-release text.
 */
#include "shell/os_info.h"

#include <gtest/gtest.h>

namespace {

TEST(OsInfo, LocaleTagsFromPosixNames) {
    EXPECT_EQ(shell::bcp47_locale("en_GB.UTF-8"), "en-GB");
    EXPECT_EQ(shell::bcp47_locale("pt_BR@euro"), "pt-BR");
    EXPECT_EQ(shell::bcp47_locale("it"), "it");
    // C and POSIX name no language, so they give no tag.
    EXPECT_EQ(shell::bcp47_locale("C"), std::nullopt);
    EXPECT_EQ(shell::bcp47_locale("POSIX"), std::nullopt);
    EXPECT_EQ(shell::bcp47_locale(""), std::nullopt);
}

TEST(OsInfo, VersionFromOsRelease) {
    EXPECT_EQ(shell::os_release_version("NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\nID=debian\n"), "12");
    // Quotes are optional, and so is the final newline.
    EXPECT_EQ(shell::os_release_version("VERSION_ID=24.04"), "24.04");
    EXPECT_EQ(shell::os_release_version("ID=arch\n"), std::nullopt);
}

}  // namespace
