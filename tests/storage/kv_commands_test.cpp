/*
 * Calls the key-value commands as windows would, by caller label, command name and JSON arguments,
 * and checks the answers and the file the store leaves. The commands work on one process-wide
 * store, so the fixture reopens it over a scratch folder before each test. One test calls the
 * dispatcher directly to see which threads a slow write may hold.
 */
#include "core/async_runtime.h"
#include "app/command_table.h"
#include "shell/ui_thread.h"
#include "storage/shared_kv.h"
#include "stream/scratch_dir.h"
#include "support/command_call.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace {

using shell::Json;

class NoWindows : public shell::WindowEvents {
public:
    std::vector<std::string> open_window_labels() const override { return {"main"}; }
    void emit_now(const std::string*, const std::string*, const std::string&, const Json&) override {}
};

using Answer = test_support::CommandAnswer;

// The store's process-wide instance over a scratch folder, put back afterwards.
class KvCommands : public ::testing::Test {
protected:
    void SetUp() override {
        shell::adopt_ui_thread();
        storage::shared_kv().reopen(folder());
    }
    void TearDown() override { storage::shared_kv().reopen(storage::user_store_folder()); }

    std::filesystem::path folder() const { return scratch.root() / "kelvarin"; }

    Answer call(const std::string& caller, const std::string& command, Json args) {
        return test_support::call_command(windows, caller, command, std::move(args));
    }

    stream_test::ScratchDir scratch;
    NoWindows windows;
};

// A successful write, a missing key and a stored null share this answer, so telling them apart
// takes a look at the file.
const Answer kNull{true, "null"};
const Answer kBlocked{false, std::string(core::kBlocked)};

TEST_F(KvCommands, TrustedWindowsWriteAndEveryWindowReads) {
    // The steps run in order on one store: after the refused write and removal, a read must still
    // see the old value. 1_2:::marketView may write, radar-1 may not.
    const struct {
        const char* caller;
        const char* command;
        Json args;
        Answer want;
    } steps[] = {
        {"radar-1", "app_kv_get", {{"key", "ladder:1.234"}}, kNull},
        {"main", "app_kv_set", {{"key", "ladder:1.234"}, {"value", {{"order", {3, 1, 2}}}}}, kNull},
        {"main", "app_kv_get", {{"key", "ladder:1.234"}}, {true, R"({"order":[3,1,2]})"}},
        {"radar-1", "app_kv_get", {{"key", "ladder:1.234"}}, {true, R"({"order":[3,1,2]})"}},
        {"radar-1", "app_kv_set", {{"key", "ladder:1.234"}, {"value", 0}}, kBlocked},
        {"radar-1", "app_kv_remove", {{"keys", Json::array({"ladder:1.234"})}}, kBlocked},
        {"main", "app_kv_get", {{"key", "ladder:1.234"}}, {true, R"({"order":[3,1,2]})"}},
        {"1_2:::marketView", "app_kv_set", {{"key", "collapsed"}, {"value", nullptr}}, kNull},
        {"radar-1", "app_kv_get", {{"key", "collapsed"}}, kNull},
        {"main", "app_kv_remove", {{"keys", Json::array()}}, kNull},
        {"main", "app_kv_remove", {{"keys", Json::array({"absent", "ladder:1.234"})}}, kNull},
        {"radar-1", "app_kv_get", {{"key", "ladder:1.234"}}, kNull},
    };
    for (const auto& step : steps) {
        const auto got = call(step.caller, step.command, step.args);
        EXPECT_EQ(got, step.want) << step.caller << " " << step.command << " " << step.args;
    }
    // The null kept under collapsed is a real entry here, while the removed key is gone.
    EXPECT_EQ(stream_test::read_text(folder() / "shared-kv.json"), R"({"collapsed":null})");
}

TEST_F(KvCommands, AfterARestartTheValuesAreReadBack) {
    ASSERT_EQ(call("main", "app_kv_set", {{"key", "size"}, {"value", {{"w", 900}}}}), kNull);
    // Reopening stands for the restart: the value now has to come from the file.
    storage::shared_kv().reopen(folder());
    EXPECT_EQ(call("radar-1", "app_kv_get", {{"key", "size"}}), (Answer{true, R"({"w":900})"}));
}

TEST_F(KvCommands, AFailedFileWriteStillAnswersNullAndKeepsTheValue) {
    // A non-empty directory sits where the store file belongs, so a file cannot replace it and the
    // write fails. The value then lives in memory alone.
    std::filesystem::create_directories(folder() / "shared-kv.json" / "inside");
    storage::shared_kv().reopen(folder());
    EXPECT_EQ(call("main", "app_kv_set", {{"key", "k"}, {"value", 7}}), kNull);
    EXPECT_EQ(call("main", "app_kv_get", {{"key", "k"}}), (Answer{true, "7"}));
    EXPECT_EQ(call("main", "app_kv_remove", {{"keys", Json::array({"k"})}}), kNull);
}

// The store's temporary file is a pipe with no reader: whoever writes the store blocks until the
// test drains it. The dispatcher, called on the UI thread, must return before that.
TEST_F(KvCommands, AStoreWriteNeverHoldsTheUiThread) {
    std::filesystem::create_directories(folder());
    // This has to be the exact temporary name the store uses, process id included. With another
    // name nobody would open the pipe for writing, and the reader would wait in open without end.
    const auto pipe = folder() / ("shared-kv.json." + std::to_string(::getpid()) + ".tmp");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::promise<void> dispatched;
    bool reader_forced = false;
    std::string drained;
    std::thread reader([&, returned = dispatched.get_future()] {
        // Only a dispatcher that wrote on this thread would keep us waiting; unblock it then.
        reader_forced = returned.wait_for(std::chrono::seconds(10)) == std::future_status::timeout;
        const int fd = ::open(pipe.c_str(), O_RDONLY | O_CLOEXEC);
        char chunk[256];
        for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) > 0;) drained.append(chunk, static_cast<std::size_t>(n));
        ::close(fd);
    });

    std::optional<Answer> answer;
    // answer has no lock, so the reply is expected on this thread, while it pumps below.
    shell::Reply reply([&](shell::ReplyKind kind, std::string body) {
        answer = Answer{kind != shell::ReplyKind::Error, std::move(body)};
    });
    app::dispatch_command(windows, {"main", "app_kv_set", {{"key", "k"}, {"value", "v"}}, std::nullopt}, reply);
    // Both async workers stay free while the write waits on its file: two tasks that need each
    // other meet.
    std::atomic<int> arrived{0};
    // Each task spins on its worker until the other arrives, so both must run at once. With one
    // worker held by the write, the first would give up after 5 seconds with arrived at 1, the
    // second would then see 2, and met would end at 1.
    std::atomic<int> met{0};
    for (int i = 0; i < 2; ++i) {
        core::async_runtime().spawn([&] {
            arrived.fetch_add(1);
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (arrived.load() < 2 && std::chrono::steady_clock::now() < until) std::this_thread::yield();
            if (arrived.load() == 2) met.fetch_add(1);
        });
    }
    // Six seconds outlast the 5 a task may wait, yet stay under the reader's 10, which are already
    // running because dispatched is set after this loop.
    const auto meet_deadline = std::chrono::steady_clock::now() + std::chrono::seconds(6);
    while (met.load() < 2 && std::chrono::steady_clock::now() < meet_deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(met.load(), 2) << "a store write held an async worker";
    dispatched.set_value();
    // Joining first makes reader_forced and drained readable here without a lock.
    reader.join();
    EXPECT_FALSE(reader_forced);
    EXPECT_EQ(drained, R"({"k":"v"})");
    // The write can finish once the pipe is drained, but the reply still needs this thread to pump
    // it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!answer && std::chrono::steady_clock::now() < deadline) test_support::pump_ui_thread(1);
    EXPECT_EQ(answer, kNull);
    EXPECT_FALSE(std::filesystem::exists(pipe));
    EXPECT_EQ(call("radar-1", "app_kv_get", {{"key", "k"}}), (Answer{true, R"("v")"}));
}

}  // namespace
