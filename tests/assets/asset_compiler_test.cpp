/*
 * Checks the build step that turns a web build folder into an embeddable asset table. The folder
 * tests fill a scratch directory, hand its root to the lister or the compiler, and look at the
 * returned keys or at the error text. The determinism test compiles the shared fixture folder
 * instead, because it needs realistic content. The last tests feed literal bytes to the hashing
 * and emitting helpers, whose output ends up in the generated source and assembly.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "compile.h"
#include "dist_files.h"
#include "emit.h"
#include "fixture.h"
#include "script_hash.h"

namespace {

namespace fs = std::filesystem;

// A scratch dist folder, removed afterwards.
class TempDist {
public:
    // The process id separates test processes that run at the same time, and the counter separates
    // folders within one process, so no two live objects share a directory.
    TempDist() : root_(fs::temp_directory_path() / ("asset-compiler-test-" + std::to_string(::getpid()) + "-" +
                                                     std::to_string(next_++))) {
        fs::create_directories(root_);
    }
    ~TempDist() { fs::remove_all(root_); }
    // The destructor deletes the folder, so a copy would remove it while the other object still
    // uses it.
    TempDist(const TempDist&) = delete;
    TempDist& operator=(const TempDist&) = delete;

    const fs::path& root() const { return root_; }

    // Parent folders come first because ofstream does not create them. The stream is a temporary,
    // so it is flushed and closed at the end of its statement and the bytes are on disk before a
    // test scans the folder.
    void add(const std::string& relative, std::string_view bytes = "x") const {
        const fs::path path = root_ / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

private:
    static inline int next_ = 0;
    fs::path root_;
};

TEST(AllowedKeys, AreTheFixedPagesAndContentNamedAssets) {
    // An asset name is accepted only with exactly eight lowercase hex digits, one dot and a
    // lowercase extension, directly under /assets/. So 3f9a0c1 fails with seven digits, 3f9a0c1d0
    // with nine, and 3f9a0c1g because g is not a hex digit. Outside that folder the listed pages
    // match by their exact, case-sensitive name.
    const std::pair<std::string_view, bool> cases[] = {
        {"/index.html", true},
        {"/radar.html", true},
        {"/icon.svg", true},
        {"/assets/3f9a0c1d.js", true},
        {"/assets/00000000.css", true},
        {"/assets/abcdef09.woff2", true},
        {"/assets/ffffffff.mp3", true},
        {"/about.html", false},
        {"/favicon.ico", false},
        {"/.DS_Store", false},
        {"/Index.html", false},
        {"/index.html.bak", false},
        {"/assets/index-BfG3k2Lz.js", false},
        {"/assets/3F9A0C1D.js", false},
        {"/assets/3f9a0c1g.js", false},
        {"/assets/3f9a0c1.js", false},
        {"/assets/3f9a0c1d0.js", false},
        {"/assets/3f9a0c1d.JS", false},
        {"/assets/3f9a0c1d.", false},
        {"/assets/3f9a0c1d", false},
        {"/assets/3f9a0c1d.js.map", false},
        {"/assets/3f9a0c1d-js", false},
        {"/assets/sub/3f9a0c1d.js", false},
        {"/assets/3f9a0c1d.js ", false},
        {"/static/3f9a0c1d.js", false},
    };
    for (const auto& [key, allowed] : cases) EXPECT_EQ(asset_compiler::is_allowed_key(key), allowed) << key;
}

TEST(DistFiles, AStrayFileIsAnErrorNamingIt) {
    const std::string strays[] = {"assets/index-BfG3k2Lz.js", ".DS_Store", "favicon.ico", "assets/sub/3f9a0c1d.js",
                                  "assets/3f9a0c1d.js.map"};
    for (const std::string& stray : strays) {
        // A new folder for each pass keeps exactly one stray file in it, so the error can only be
        // about that file.
        TempDist dist;
        dist.add("index.html");
        dist.add("assets/3f9a0c1d.js");
        dist.add(stray);
        const auto files = asset_compiler::list_dist_files(dist.root());
        ASSERT_FALSE(files.ok()) << stray;
        EXPECT_NE(files.error().find("stray file"), std::string::npos) << files.error();
        // The message has to carry the full path on disk, not just the key, so that the file can
        // be found from a build log.
        EXPECT_NE(files.error().find((dist.root() / stray).string()), std::string::npos) << files.error();
    }
}

TEST(DistFiles, IndexHtmlIsRequired) {
    TempDist dist;
    // radar.html is an allowed page, which leaves the absent index.html as the only reason to
    // fail.
    dist.add("radar.html");
    const auto files = asset_compiler::list_dist_files(dist.root());
    ASSERT_FALSE(files.ok());
    EXPECT_NE(files.error().find("no index.html"), std::string::npos) << files.error();
    // A folder that does not exist must come back as a failed result; an exception would fail the
    // test too.
    EXPECT_FALSE(asset_compiler::list_dist_files(dist.root() / "missing").ok());
}

TEST(DistFiles, ListsKeysSortedWhateverTheFolderSpelling) {
    TempDist dist;
    // The files are added out of key order, so a sorted result cannot come from the order of
    // creation.
    for (const char* name : {"radar.html", "assets/b07e44a2.css", "index.html", "assets/3f9a0c1d.js"}) dist.add(name);
    // A trailing slash or a detour through a subfolder changes the length of the root path but
    // must not leak into the keys. The third spelling resolves because the files above created the
    // assets folder.
    for (const fs::path& spelling : {dist.root(), fs::path(dist.root().string() + "/"), dist.root() / "assets" / ".."}) {
        const auto files = asset_compiler::list_dist_files(spelling);
        ASSERT_TRUE(files.ok()) << files.error();
        std::vector<std::string> keys;
        for (const auto& file : *files) keys.push_back(file.key);
        EXPECT_EQ(keys, (std::vector<std::string>{"/assets/3f9a0c1d.js", "/assets/b07e44a2.css", "/index.html",
                                                  "/radar.html"}))
            << spelling;
    }
}

TEST(CompileDist, AnEmptyAssetsFolderIsFine) {
    TempDist dist;
    dist.add("index.html", "<!doctype html><p>hi</p>");
    // add() makes folders only on the way to a file, so the empty one is created directly.
    fs::create_directories(dist.root() / "assets");
    const auto assets = asset_compiler::compile_dist(dist.root());
    ASSERT_TRUE(assets.ok()) << assets.error();
    ASSERT_EQ(assets->entries.size(), 1u);
    EXPECT_EQ(assets->entries[0].key, "/index.html");
    EXPECT_TRUE(assets->global_script_hashes.empty());
    EXPECT_TRUE(assets->page_script_hashes.empty());
    const std::string source = asset_compiler::generated_source(*assets);
    // The two empty lists right after the blob symbol are the script hash tables, which must still
    // be written out when the page has no scripts.
    EXPECT_NE(source.find("kelvarin_asset_blob,\n    {},\n    {},\n"), std::string::npos) << source;
}

TEST(CompileDist, APageWithAnUnclosedScriptIsAnErrorNamingIt) {
    TempDist dist;
    dist.add("index.html", "<script>boot(");
    const auto assets = asset_compiler::compile_dist(dist.root());
    ASSERT_FALSE(assets.ok());
    // rfind with position 0 can match only at the start, so this checks that the message begins
    // with the key of the page.
    EXPECT_EQ(assets.error().rfind("/index.html: ", 0), 0u) << assets.error();
}

TEST(CompileDist, SameInputGivesTheSameOutputBytes) {
    const auto first = asset_compiler::compile_dist(fixture::kDist);
    const auto second = asset_compiler::compile_dist(fixture::kDist);
    ASSERT_TRUE(first.ok()) << first.error();
    ASSERT_TRUE(second.ok()) << second.error();
    EXPECT_EQ(asset_compiler::generated_source(*first), asset_compiler::generated_source(*second));
    // The blob is compared on its own because the generated source refers to it by symbol and does
    // not contain its bytes.
    EXPECT_EQ(first->blob, second->blob);
    // raw_bytes counts the files before compression, so the expected total is summed from the
    // fixture files on disk.
    EXPECT_EQ(first->raw_bytes, [] {
        std::uint64_t total = 0;
        for (const auto& [key, bytes] : fixture::files()) total += bytes.size();
        return total;
    }());
}

TEST(ScriptHash, IsTheQuotedBase64Sha256) {
    // The single quotes are part of the value, since a Content-Security-Policy hash source is
    // written with them.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", "'sha256-47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU='"},
        {"abc", "'sha256-ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0='"},
    };
    for (const auto& [bytes, hash] : cases) EXPECT_EQ(*asset_compiler::script_hash(bytes), hash);
}

TEST(Emit, StringLiteralsHoldTheExactBytes) {
    // The last input passes its length, 8, because a plain literal would end at the NUL byte.
    // Octal escapes stop after three digits, so byte 0xA9 followed by the character 1 becomes
    // \2511 and reads back as two bytes. A hex escape would swallow the 1 as a further digit,
    // which is also why the input literal is split there.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"/assets/3f9a0c1d.js", "\"/assets/3f9a0c1d.js\""},
        {"'sha256-a+/=' \"q\" \\", "\"'sha256-a+/=' \\\"q\\\" \\\\\""},
        {std::string_view("a\0b\n\x7f\xc3\xa9" "1", 8), "\"a\\000b\\012\\177\\303\\2511\""},
    };
    for (const auto& [bytes, literal] : cases) EXPECT_EQ(asset_compiler::cpp_string_literal(bytes), literal);
}

TEST(Emit, AssemblyEmbedsTheBlobByItsPath) {
    // The path holds a space, a quote and a backslash: the last two need a backslash in front
    // inside the assembler string, while the space stays as it is.
    const std::string assembly = asset_compiler::generated_assembly("/build dir/a\"b\\c.blob");
    EXPECT_NE(assembly.find("    .incbin \"/build dir/a\\\"b\\\\c.blob\"\n"), std::string::npos) << assembly;
    // Without the global directive the linker could not resolve the symbol that the generated C++
    // source names.
    EXPECT_NE(assembly.find(".global kelvarin_asset_blob\n"), std::string::npos);
    // This section marks the object as not needing an executable stack; GNU linkers may otherwise
    // assume that it does.
    EXPECT_NE(assembly.find(".section .note.GNU-stack,\"\",@progbits\n"), std::string::npos);
}

}  // namespace
