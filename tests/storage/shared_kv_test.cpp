/*
 * Drives the JSON key-value store against a real folder: a test prepares or damages the file, runs
 * sets and removes through one store object, then compares the bytes on disk or opens a second
 * store over the same folder to see what a restart would load. The fixture gives each test its own
 * scratch root, and the store folder below it stays absent until a test or the store creates it.
 * The writes broken by a size limit run in child processes, so that limits and signals stay out of
 * the test process, and leftover .tmp files are counted afterwards.
 */
#include "storage/atomic_file.h"
#include "storage/shared_kv.h"
#include "stream/scratch_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>

#include <sys/resource.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using stream_test::read_text;

class SharedKvFile : public ::testing::Test {
protected:
    // Only names the folder. Nothing is created here, so a store can also be opened over a folder
    // that does not exist yet.
    fs::path folder() const { return scratch.root() / "kelvarin"; }
    fs::path file() const { return folder() / "shared-kv.json"; }
    void write_file(const std::string& text) const {
        fs::create_directories(folder());
        std::ofstream(file(), std::ios::binary) << text;
    }
    // A missing folder counts as having no temporaries, since directory_iterator would throw on
    // it. Only the last extension is compared, so shared-kv.json.123.tmp matches and
    // shared-kv.json does not.
    std::vector<std::string> temporaries() const {
        std::vector<std::string> names;
        if (!fs::exists(folder())) return names;
        for (const auto& entry : fs::directory_iterator(folder())) {
            if (entry.path().extension() == ".tmp") names.push_back(entry.path().filename().string());
        }
        return names;
    }

    stream_test::ScratchDir scratch;
};

TEST_F(SharedKvFile, ANewStoreOverTheSameFolderKeepsTheValues) {
    {
        // The inner scope ends this store's life before the second one opens, so that one has only
        // the file to load from.
        storage::SharedKv store(folder());
        EXPECT_EQ(store.get("never-set"), nullptr);
        ASSERT_TRUE(store.set("size:main", json{{"w", 1200}, {"h", 800}}).ok());
        ASSERT_TRUE(store.set("nothing", nullptr).ok());
        ASSERT_TRUE(store.set("gone", "x").ok());
        ASSERT_TRUE(store.remove({"gone"}).ok());
    }
    EXPECT_TRUE(temporaries().empty());
    // get gives null both for a stored null and for an absent key, so only the parsed file shows
    // that "nothing" was kept while "gone" was dropped.
    const auto on_disk = json::parse(read_text(file()));
    EXPECT_EQ(on_disk, json::parse(R"({"size:main":{"w":1200,"h":800},"nothing":null})"));
    storage::SharedKv restarted(folder());
    EXPECT_EQ(restarted.get("size:main"), (json{{"w", 1200}, {"h", 800}}));
    EXPECT_EQ(restarted.get("nothing"), nullptr);
    EXPECT_EQ(restarted.get("gone"), nullptr);
}

TEST_F(SharedKvFile, FileBytesAreCompactUtf8WithoutANewline) {
    storage::SharedKv store(folder());
    ASSERT_TRUE(store.set("ação", "chá").ok());
    EXPECT_EQ(read_text(file()), "{\"ação\":\"chá\"}");
    ASSERT_TRUE(store.remove({"ação"}).ok());
    EXPECT_EQ(read_text(file()), "{}");
}

// A file written by hand keeps its exact bytes until the store really writes.
TEST_F(SharedKvFile, OnlyEffectiveChangesRewriteTheFile) {
    // The odd whitespace makes a rewrite visible: the store writes compact JSON, so these bytes
    // survive only while it has written nothing.
    const std::string by_hand = "\n\n  {\"a\": 1, \"b\": 2}\n";
    write_file(by_hand);
    storage::SharedKv store(folder());
    EXPECT_EQ(store.get("a"), 1);
    for (const auto& keys : std::vector<std::vector<std::string>>{{}, {"x"}, {"x", "y", "z"}}) {
        ASSERT_TRUE(store.remove(keys).ok());
        EXPECT_EQ(read_text(file()), by_hand) << keys.size() << " absent keys";
    }
    ASSERT_TRUE(store.set("a", 1).ok());
    EXPECT_EQ(json::parse(read_text(file())), json::parse(R"({"a":1,"b":2})")) << "same value, still rewritten";
    // One present key among absent ones is enough to cause a write, and the absent ones are not an
    // error.
    ASSERT_TRUE(store.remove({"x", "b", "y"}).ok());
    EXPECT_EQ(read_text(file()), "{\"a\":1}");
}

TEST_F(SharedKvFile, ACorruptFileLoadsEmptyAndIsReplacedByTheNextWrite) {
    // In order: valid JSON that is not an object, an object with text after it, a truncated object
    // and plain text. Two of them hold a readable "a":1, yet get must give null, because nothing
    // is salvaged from a damaged file.
    for (const char* corrupt : {"[1,2,3]", "{\"a\":1} trailing", "{\"a\":1,", "not json"}) {
        // Opening the stream truncates, so each round replaces what the previous round's set left
        // behind.
        write_file(corrupt);
        storage::SharedKv store(folder());
        EXPECT_EQ(store.get("a"), nullptr) << corrupt;
        EXPECT_EQ(read_text(file()), corrupt) << "left alone until a write";
        ASSERT_TRUE(store.set("b", true).ok());
        EXPECT_EQ(read_text(file()), "{\"b\":true}");
    }
}

TEST_F(SharedKvFile, AMissingFolderIsCreatedOnTheFirstWrite) {
    // Two levels are missing, so creating just the last folder would not be enough. Opening the
    // store and reading from it must create neither.
    const auto deep = scratch.root() / "config" / "kelvarin";
    storage::SharedKv store(deep);
    EXPECT_EQ(store.get("a"), nullptr);
    EXPECT_FALSE(fs::exists(deep));
    ASSERT_TRUE(store.set("a", 1).ok());
    EXPECT_EQ(read_text(deep / "shared-kv.json"), "{\"a\":1}");
}

TEST(SharedKvMemory, WithoutAFolderTheStoreWorksInMemory) {
    storage::SharedKv store(std::nullopt);
    // Having no folder is a normal mode, so set reports success. With an unreadable file the value
    // is also kept in memory, but set returns an error.
    ASSERT_TRUE(store.set("a", 1).ok());
    EXPECT_EQ(store.get("a"), 1);
    ASSERT_TRUE(store.remove({"a"}).ok());
    EXPECT_EQ(store.get("a"), nullptr);
}

// A file that exists but cannot be read may still hold the user's entries: it is never
// overwritten, and changes stay in memory.
TEST_F(SharedKvFile, AnUnreadableFileIsNeverOverwritten) {
    // In both forms the path exists but cannot be read as a file. The link's target is its own
    // bare file name, which resolves within the same folder and so loops forever.
    const struct {
        const char* form;
        void (*make)(const fs::path& file);
    } forms[] = {
        {"a link to itself", [](const fs::path& file) { fs::create_symlink(file.filename(), file); }},
        {"a folder", [](const fs::path& file) { fs::create_directories(file / "inside"); }},
    };
    for (const auto& form : forms) {
        fs::remove_all(folder());
        fs::create_directories(folder());
        form.make(file());
        // symlink_status looks at the link itself, where status would try to follow the loop and
        // throw.
        const auto type_before = fs::symlink_status(file()).type();
        storage::SharedKv store(folder());
        EXPECT_EQ(store.get("a"), nullptr) << form.form;
        const auto written = store.set("a", 1);
        EXPECT_FALSE(written.ok()) << form.form;
        EXPECT_EQ(store.get("a"), 1) << form.form;
        EXPECT_EQ(fs::symlink_status(file()).type(), type_before) << form.form;
        EXPECT_TRUE(temporaries().empty()) << form.form;
    }
}

TEST_F(SharedKvFile, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    write_file("{\"old\":1}");
    storage::SharedKv store(folder());
    ASSERT_EQ(store.get("old"), 1);
    // A file-size limit makes the write itself fail, in a child so the limit stays there.
    const auto fail_a_write = [&] {
        // 16 bytes have room for the old 9-byte file but not for one with a 1000-character value.
        const rlimit limit{16, 16};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // Passing the limit raises SIGXFSZ, which kills the process by default. With the signal
        // ignored, the write call fails with an error the store can report.
        std::signal(SIGXFSZ, SIG_IGN);
        const std::string value(1000, 'x');
        const auto written = store.set("new", value);
        // The child's verdict travels in its exit code, as a failed expectation recorded in the
        // child would not reach the parent. The new value must be readable from memory although
        // the write failed.
        const bool ok = !written.ok() && written.error().starts_with("cannot write ") && store.get("new") == value;
        ::_exit(ok ? 0 : 1);
    };
    EXPECT_EXIT(fail_a_write(), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(read_text(file()), "{\"old\":1}");
    EXPECT_TRUE(temporaries().empty());
}

TEST_F(SharedKvFile, ACrashMidWriteNeverLeavesAHalfFile) {
    write_file("{\"old\":1}");
    storage::SharedKv store(folder());
    ASSERT_EQ(store.get("old"), 1);
    // The size limit's signal kills the child in the middle of writing a 1 MB store.
    const auto crash_mid_write = [&] {
        // SIGXFSZ dumps core by default, so core files are turned off for the child.
        const rlimit no_core{0, 0};
        ::setrlimit(RLIMIT_CORE, &no_core);
        // A write may fill the file up to the limit, and the signal comes for the bytes beyond it,
        // so the temporary file ends at exactly 4096 bytes.
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        (void)store.set("big", std::string(1 << 20, 'x'));
        ::_exit(0);
    };
    EXPECT_EXIT(crash_mid_write(), ::testing::KilledBySignal(SIGXFSZ), "");
    const auto left = temporaries();
    ASSERT_EQ(left.size(), 1u) << "the crashed writer's temporary file";
    EXPECT_EQ(fs::file_size(folder() / left[0]), 4096u);
    EXPECT_EQ(read_text(file()), "{\"old\":1}");

    storage::SharedKv restarted(folder());
    EXPECT_EQ(restarted.get("old"), 1);
    EXPECT_EQ(restarted.get("big"), nullptr);
    // The temporary name contains the process id, and the child's differed from this one's, so
    // this write neither reuses nor removes the leftover.
    ASSERT_TRUE(restarted.set("next", 2).ok());
    EXPECT_EQ(json::parse(read_text(file())), json::parse(R"({"old":1,"next":2})"));
    EXPECT_EQ(temporaries(), left) << "this process's write used its own temporary file";
}

TEST(AtomicFile, TheTemporaryFileIsNamedAfterTheFileAndTheProcess) {
    // The process id keeps two processes that write the same file from sharing a temporary, and
    // the .tmp ending is what temporaries() looks for.
    EXPECT_EQ(storage::temporary_name("shared-kv.json"), "shared-kv.json." + std::to_string(::getpid()) + ".tmp");
}

}  // namespace
