/*
 * Tests replace_file_atomically on real files in a temporary folder made for each test: an
 * existing file, a missing one, and a target that cannot be replaced. Two tests also count the
 * folder's entries afterwards, so a temporary file left beside the target would make them fail.
 */
#include "shell/updater/atomic_replace.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using shell::updater::replace_file_atomically;

class AtomicReplace : public testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep parallel runs out of each other's folder.
        folder_ = fs::temp_directory_path() / ("kelvarin-replace-" + std::to_string(::getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    static std::string read(const fs::path& path) {
        std::ifstream file(path, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    fs::path folder_;
};

TEST_F(AtomicReplace, PutsTheNewBytesInPlaceKeepingThePermissionsAndNoLeftovers) {
    const fs::path target = folder_ / "Kelvarin";
    std::ofstream(target) << "old build";
    // This is mode 0750, unlike the 0755 expected of a new file, so the check below tells kept
    // permissions from default ones.
    fs::permissions(target, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);

    // The length counts the embedded zero byte, 3 + 1 + 5 = 9; without it the string would end at
    // "new".
    ASSERT_TRUE(replace_file_atomically(target, std::string("new\0build", 9)).ok());

    EXPECT_EQ(read(target), std::string("new\0build", 9));
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(AtomicReplace, ANewFileIsExecutable) {
    const fs::path target = folder_ / "Kelvarin";
    ASSERT_TRUE(replace_file_atomically(target, "build").ok());
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, static_cast<fs::perms>(0755));
}

TEST_F(AtomicReplace, AFailedRenameLeavesTheTargetAndNoTemporaryFile) {
    const fs::path target = folder_ / "Kelvarin";
    // A file cannot be renamed over a directory, so the rename fails whatever rights the test runs
    // with.
    fs::create_directories(target / "inside");

    const auto replaced = replace_file_atomically(target, "new build");

    ASSERT_FALSE(replaced.ok());
    EXPECT_NE(replaced.error().find("cannot replace"), std::string::npos) << replaced.error();
    EXPECT_TRUE(fs::is_directory(target / "inside"));
    // The one entry is the target directory itself.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

}  // namespace
