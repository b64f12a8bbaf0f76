#include "app/idle_inhibitor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// A stand-in `systemd-inhibit` first on PATH, found by name as the real one would be.
class IdleInhibitor : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("kelvarin-inhibit-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        saved_path = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", (dir.string() + ":" + saved_path).c_str(), 1);
        app::take_power_assertion_detail();
    }
    void TearDown() override {
        setenv("PATH", saved_path.c_str(), 1);
        fs::remove_all(dir);
    }
    void stand_in(const std::string& body) {
        const auto script = dir / "systemd-inhibit";
        std::ofstream(script) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(script, fs::perms::owner_all);
    }
    std::string read(const std::string& name) {
        std::stringstream text;
        text << std::ifstream(dir / name).rdbuf();
        return text.str();
    }
    fs::path dir;
    std::string saved_path;
};

TEST_F(IdleInhibitor, ARunningChildIsKeptWithItsInputHeldAndTheVariablesStripped) {
    setenv("LD_PRELOAD", "x.so", 1);
    setenv("GST_PLUGIN_PATH", "/gst", 1);
    setenv("KELVARIN_KEPT", "yes", 1);
    stand_in("echo \"$@\" > \"" + dir.string() + "/args\"; env > \"" + dir.string() +
             "/env\"; readlink /proc/self/fd/0 > \"" + dir.string() + "/stdin\"; exec cat");
    app::check_idle_inhibitor(app::start_idle_inhibitor(), std::chrono::milliseconds(300));
    const auto detail = app::take_power_assertion_detail();
    ASSERT_TRUE(detail.has_value());
    EXPECT_TRUE(detail->starts_with("os=linux kind=logind-idle result=ok pid=")) << *detail;
    EXPECT_EQ(read("args"), "--what=idle --who=Kelvarin --why=Live market data connection --mode=block cat\n");
    const auto env = read("env");
    EXPECT_EQ(env.find("LD_PRELOAD="), std::string::npos);
    EXPECT_EQ(env.find("GST_PLUGIN_PATH="), std::string::npos);
    EXPECT_NE(env.find("KELVARIN_KEPT=yes"), std::string::npos);
    EXPECT_TRUE(read("stdin").starts_with("pipe:")) << read("stdin");
    EXPECT_FALSE(app::take_power_assertion_detail().has_value());
    unsetenv("LD_PRELOAD");
    unsetenv("GST_PLUGIN_PATH");
}

TEST_F(IdleInhibitor, AChildThatEndsAtOnceIsRefusedWithItsExitCode) {
    const struct {
        const char* body;
        const char* detail;
    } cases[] = {
        {"exit 1", "os=linux kind=logind-idle result=refused exit=1"},
        {"kill -9 $$", "os=linux kind=logind-idle result=refused exit=-1"},
    };
    for (const auto& c : cases) {
        stand_in(c.body);
        testing::internal::CaptureStderr();
        app::check_idle_inhibitor(app::start_idle_inhibitor(), std::chrono::milliseconds(300));
        const auto warnings = testing::internal::GetCapturedStderr();
        EXPECT_EQ(app::take_power_assertion_detail(), c.detail);
        EXPECT_EQ(warnings,
                  "[WARN] No idle lock held - the system may go idle (screen blanking, automatic suspend) while "
                  "Kelvarin runs\n");
    }
}

TEST_F(IdleInhibitor, AMissingProgramFailsWithTheErrorUnderscored) {
    setenv("PATH", dir.string().c_str(), 1);
    testing::internal::CaptureStderr();
    app::check_idle_inhibitor(app::start_idle_inhibitor(), std::chrono::milliseconds(1));
    const auto warnings = testing::internal::GetCapturedStderr();
    EXPECT_EQ(app::take_power_assertion_detail(), "os=linux kind=logind-idle result=fail err=No_such_file_or_directory");
    EXPECT_EQ(warnings,
              "[WARN] systemd-inhibit unavailable: No such file or directory\n"
              "[WARN] No idle lock held - the system may go idle (screen blanking, automatic suspend) while "
              "Kelvarin runs\n");
}

}  // namespace
