#include "app/tls_module_probe.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

class TlsModuleProbe : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("kelvarin-appdir-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }
    void file(const fs::path& relative) {
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << "x";
    }
    fs::path root;
};

TEST_F(TlsModuleProbe, TriesTheCandidatesInOrderAndEachTakesEitherModule) {
    file("usr/lib/gio/modules/libgioopenssl.so");
    file("usr/lib64/gio/modules/libgiognutls.so");
    EXPECT_EQ(app::find_tls_module_dir(root), root / "usr/lib/gio/modules");
}

TEST_F(TlsModuleProbe, FindsAModuleFolderBelowAnEntryOfUsrLib) {
    file("usr/lib/x86_64-linux-gnu/gio/modules/libgiognutls.so");
    EXPECT_EQ(app::find_tls_module_dir(root), root / "usr/lib/x86_64-linux-gnu/gio/modules");
}

TEST_F(TlsModuleProbe, AFolderNamedLikeTheModuleOrALinkToNothingIsNoMatch) {
    fs::create_directories(root / "usr/lib/gio/modules/libgiognutls.so");
    fs::create_directories(root / "usr/lib64/gio/modules");
    fs::create_symlink(root / "missing", root / "usr/lib64/gio/modules/libgioopenssl.so");
    EXPECT_EQ(app::find_tls_module_dir(root), std::nullopt);
    file("target.so");
    fs::create_directories(root / "usr/lib/vendor/gio/modules");
    fs::create_symlink(root / "target.so", root / "usr/lib/vendor/gio/modules/libgiognutls.so");
    EXPECT_EQ(app::find_tls_module_dir(root), root / "usr/lib/vendor/gio/modules");
}

TEST_F(TlsModuleProbe, NothingToFindIsNoFolder) { EXPECT_EQ(app::find_tls_module_dir(root / "absent"), std::nullopt); }

}  // namespace
