/*
 * Checks the connection log from the formatted line down to the file: which state a line records,
 * whether the caller or a started writer writes it, how its text is kept on one line and which
 * directory it goes to. Several tests pass seams with fixed clocks and captured writer jobs, so
 * exact bytes can be compared and a job runs only when the test calls it. Others use the process's
 * own seams, a child process or the real environment. Window focus and the stream's global state
 * are shared by the whole process, so the fixture resets both after each of its tests.
 */
#include "stream/connection_log.h"
#include "stream/connection_log_line.h"
#include "stream/connection_log_path.h"
#include "stream/global_state.h"
#include "stream/scratch_dir.h"
#include "windows/lifecycle.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <set>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using stream_test::read_lines;
using stream_test::read_text;
using stream_test::ScratchDir;

// 2023-11-14T22:13:20.123456789Z
const std::chrono::system_clock::time_point kWallNow{1'700'000'000'123'456'789ns};
// Ten hours leave room for the cases that put the last message up to 90 minutes earlier.
const stream::MonoInstant kMonoNow{10h};

// Fixed clocks, a folder of its own and writer threads that run only when the test says so.
struct FakeSeams {
    ScratchDir dir;
    bool has_config_dir = true;
    bool threads_available = true;
    // Counts clock reads, so a test can tell that a line was dropped before its time was even
    // taken.
    int wall_reads = 0;
    std::vector<std::function<void()>> started;

    // The closures hold this, so the FakeSeams object must not be moved or destroyed while its
    // seams are in use.
    stream::ConnectionLogSeams seams() {
        return {
            .config_dir = [this]() -> std::optional<fs::path> {
                if (!has_config_dir) return std::nullopt;
                return dir.root();
            },
            .wall_clock =
                [this] {
                    ++wall_reads;
                    return kWallNow;
                },
            .mono_clock = [] { return kMonoNow; },
            .start_writer =
                [this](std::function<void()>& job) {
                    // The job comes by reference and is moved from only on success, so after a
                    // refusal the caller still has it and can run it.
                    if (!threads_available) return false;
                    started.push_back(std::move(job));
                    return true;
                },
        };
    }
    fs::path log() const { return dir.root() / "kelvarin" / "connection.log"; }
};

// Goes through the window event handler for "main", then checks the answer for all windows
// together. A failed ASSERT returns only from this helper, and the calling test carries on.
void set_app_focused(bool focused) {
    windows::handle_window_event("main", focused ? shell::WindowEvent::Focused : shell::WindowEvent::Unfocused);
    ASSERT_EQ(windows::any_window_focused(), focused) << "another window kept the focus";
}

// The whole state is replaced before the two fields are set, so nothing from an earlier test
// remains. The lock object lives until the return, which makes the assignments one change to other
// threads.
void set_stream_state(std::optional<stream::MonoInstant> last_message_at, std::uint32_t attempts) {
    const stream::LockedGlobal global = stream::safe_lock_global();
    global.state = stream::GlobalState{};
    global->last_message_at = last_message_at;
    global->reconnect_attempts = attempts;
}

class ConnectionLog : public ::testing::Test {
protected:
    // Tests that set neither value rely on what is left here: they expect app=focused
    // sinceLastMsg=n/a attempts=0.
    void TearDown() override {
        set_stream_state(std::nullopt, 0);
        set_app_focused(true);
    }
};

// The wall time's fraction of 123,456,789 ns is cut to 123 ms. A last message 250.9 ms ago gives
// 250ms, one 5 s in the future gives 0ms instead of a negative age, and 90 minutes give 5400000ms.
// With an empty detail the line keeps the space before its line feed.
TEST_F(ConnectionLog, LineCarriesTheStateAtTheCall) {
    const struct {
        bool focused;
        std::optional<stream::MonoInstant> last_message_at;
        std::uint32_t attempts;
        std::string event;
        std::string detail;
        std::string expected;
    } cases[] = {
        {true, std::nullopt, 0, "app-start", "v=0.4.51",
         "1700000000123 event=app-start app=focused sinceLastMsg=n/a attempts=0 v=0.4.51\n"},
        {false, kMonoNow - 250ms - 900us, 0, "stream-auth", "ssoidLen=20",
         "1700000000123 event=stream-auth app=unfocused sinceLastMsg=250ms attempts=0 ssoidLen=20\n"},
        {true, kMonoNow, 3, "connected", "via=fresh v=1",
         "1700000000123 event=connected app=focused sinceLastMsg=0ms attempts=3 via=fresh v=1\n"},
        {true, kMonoNow + 5s, 7, "disconnect", "reason=tick",
         "1700000000123 event=disconnect app=focused sinceLastMsg=0ms attempts=7 reason=tick\n"},
        {false, kMonoNow - 90min, 4'294'967'295u, "stream-idle", "",
         "1700000000123 event=stream-idle app=unfocused sinceLastMsg=5400000ms attempts=4294967295 \n"},
        {true, std::nullopt, 0, "web-evt", "a=\"b c\" d=\xC3\xA9\\",
         "1700000000123 event=web-evt app=focused sinceLastMsg=n/a attempts=0 a=\"b c\" d=\xC3\xA9\\\n"},
    };
    for (const auto& c : cases) {
        FakeSeams fake;
        set_app_focused(c.focused);
        set_stream_state(c.last_message_at, c.attempts);
        // The last argument asks for a write within the call, so the file can be read at once and
        // no job turns up in started.
        stream::log_conn_event_with(fake.seams(), c.event, c.detail, true);
        EXPECT_EQ(read_text(fake.log()), c.expected);
        EXPECT_TRUE(fake.started.empty());
    }
}

TEST(ConnectionLogTime, WallClockMillisecondsTruncatedAndNeverBeforeTheEpoch) {
    using std::chrono::system_clock;
    // Fractions are cut, not rounded: 1 s plus 1.999999 ms gives 1001. Times before the epoch give
    // 0, because a negative count in an unsigned result would turn into a huge number.
    const struct {
        system_clock::time_point at;
        std::uint64_t expected;
    } cases[] = {
        {system_clock::time_point{}, 0},
        {system_clock::time_point{999'999ns}, 0},
        {system_clock::time_point{1s + 1'999'999ns}, 1001},
        {system_clock::time_point{-1ns}, 0},
        {system_clock::time_point{-3s}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(stream::wall_ms(c.at), c.expected) << c.at.time_since_epoch().count();
}

TEST_F(ConnectionLog, AnAsynchronousLineIsFormattedAtTheCallAndWrittenByItsThread) {
    FakeSeams fake;
    set_app_focused(false);
    set_stream_state(kMonoNow - 40ms, 2);
    stream::log_conn_event_with(fake.seams(), "stream-heartbeat", "accepted=yes", false);
    ASSERT_EQ(fake.started.size(), 1u);
    EXPECT_FALSE(fs::exists(fake.log()));

    // The state changes between the call and the write. The line must still say unfocused, 40ms
    // and 2 attempts, which shows that the job carries finished text and does not read the state
    // when it runs.
    set_app_focused(true);
    set_stream_state(std::nullopt, 9);
    fake.started.front()();
    EXPECT_EQ(read_text(fake.log()),
              "1700000000123 event=stream-heartbeat app=unfocused sinceLastMsg=40ms attempts=2 accepted=yes\n");
}

TEST_F(ConnectionLog, WithoutAThreadTheLineIsWrittenByTheCaller) {
    FakeSeams fake;
    // The call asks for a writer thread, and start_writer answers false. The line must then be
    // written before the call returns instead of being lost.
    fake.threads_available = false;
    stream::log_conn_event_with(fake.seams(), "retry-later", "", false);
    EXPECT_EQ(read_text(fake.log()), "1700000000123 event=retry-later app=focused sinceLastMsg=n/a attempts=0 \n");
}

TEST_F(ConnectionLog, WithoutAConfigurationDirectoryNothingIsWrittenAndNoThreadStarted) {
    FakeSeams fake;
    fake.has_config_dir = false;
    stream::log_conn_event_with(fake.seams(), "connected", "x", false);
    stream::log_conn_event_with(fake.seams(), "app-start", "x", true);
    stream::append_connection_log_line_with(fake.seams(), "event=panic x");
    EXPECT_TRUE(fake.started.empty());
    // No clock read in three calls shows that the directory is looked up first and that its
    // absence ends the call.
    EXPECT_EQ(fake.wall_reads, 0);
    EXPECT_TRUE(fs::is_empty(fake.dir.root()));
}

TEST_F(ConnectionLog, TheDirectAppendIsTheTimeAndTheTextAlone) {
    FakeSeams fake;
    // If the direct append read this state, the line would show 1000ms and 5 attempts. It must
    // keep the n/a values from the caller's text.
    set_stream_state(kMonoNow - 1s, 5);
    stream::append_connection_log_line_with(fake.seams(), "event=panic app=n/a sinceLastMsg=n/a attempts=n/a msg=boom");
    // Empty text still makes a line: the time, a space and the line feed.
    stream::append_connection_log_line_with(fake.seams(), "");
    EXPECT_EQ(read_text(fake.log()),
              "1700000000123 event=panic app=n/a sinceLastMsg=n/a attempts=n/a msg=boom\n"
              "1700000000123 \n");
    EXPECT_TRUE(fake.started.empty());
}

// Outside text reaches details raw (the keep-alive's status word is the exchange's): a line
// break in it must not forge a line of its own.
TEST_F(ConnectionLog, EveryCallIsOneLineWhateverItsTextHolds) {
    // Control characters are dropped without a replacement: carriage return, line feed, tab,
    // escape, delete and the two-byte control C2 85. Only the escape byte itself goes, so the
    // printable "[2J" after it stays. Valid UTF-8 such as é is kept, and the stray byte FF becomes
    // U+FFFD, written EF BF BD.
    const struct {
        std::string event;
        std::string detail;
        std::string kept_event;
        std::string kept_detail;
    } cases[] = {
        {"keepalive-native", "reason=takeover http=200 status=OK\n1700000000000 event=forged app=focused",
         "keepalive-native", "reason=takeover http=200 status=OK1700000000000 event=forged app=focused"},
        {"a\r\nb", "c\rd\te\x1b[2Jf\x7fg\xc2\x85h", "ab", "cde[2Jfgh"},
        {"x", "caf\xc3\xa9 \xff", "x", "caf\xc3\xa9 \xef\xbf\xbd"},
    };
    set_app_focused(true);
    for (const auto& c : cases) {
        FakeSeams fake;
        stream::log_conn_event_with(fake.seams(), c.event, c.detail, true);
        // The direct append gets the same raw text, as both ways into the log must clean it.
        // Exactly two lines in the file mean that no break got through.
        stream::append_connection_log_line_with(fake.seams(), "event=" + c.event + " " + c.detail);
        EXPECT_EQ(read_lines(fake.log()),
                  (std::vector<std::string>{
                      "1700000000123 event=" + c.kept_event + " app=focused sinceLastMsg=n/a attempts=0 " + c.kept_detail,
                      "1700000000123 event=" + c.kept_event + " " + c.kept_detail}));
    }
}

TEST_F(ConnectionLog, DetachedWritersDeliverEveryLine) {
    ScratchDir dir;
    // The process's own seams bring the real clocks and the real writer, and only the directory is
    // replaced.
    stream::ConnectionLogSeams seams = stream::process_connection_log_seams();
    seams.config_dir = [&dir]() -> std::optional<fs::path> { return dir.root(); };
    constexpr int kLines = 50;
    for (int i = 0; i < kLines; ++i) stream::log_conn_event_with(seams, "stream-throughput", "n=" + std::to_string(i), false);

    const fs::path log = dir.root() / "kelvarin" / "connection.log";
    // Bounded by the test runner's time-out, not by a clock of ours.
    while (read_lines(log).size() < kLines) std::this_thread::sleep_for(1ms);
    // The order of arrival is not checked. Fifty different details in the set mean that no line
    // was lost or stood in for by a duplicate.
    std::set<std::string> details;
    for (const std::string& line : read_lines(log)) {
        ASSERT_NE(line.find(" event=stream-throughput app="), std::string::npos) << line;
        // The detail is the last word of the line, so the part after the final space is, for
        // example, "n=7".
        details.insert(line.substr(line.rfind(' ') + 1));
    }
    EXPECT_EQ(details.size(), static_cast<std::size_t>(kLines));
}

TEST_F(ConnectionLog, ALineQueuedJustBeforeTheProcessExitsIsWritten) {
    ScratchDir dir;
    // What happens on the way out can only be seen from outside the process, so a separate program
    // does the logging. It queues a 200 ms job first, which keeps the line waiting when its main
    // returns.
    std::string probe = CONNECTION_LOG_EXIT_PROBE;
    std::string folder = dir.root().string();
    // posix_spawn takes pointers to non-const characters, hence the local strings, and the list
    // must end with a null pointer.
    char* arguments[] = {probe.data(), folder.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(::posix_spawn(&pid, probe.c_str(), nullptr, nullptr, arguments, environ), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    // The probe returns 2 for a wrong argument count and 3 when the slow job is refused, so 0
    // shows that the line was queued behind that job.
    ASSERT_EQ(WEXITSTATUS(status), 0);

    const std::vector<std::string> lines = read_lines(dir.root() / "kelvarin" / "connection.log");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(" event=exit-probe "), std::string::npos) << lines[0];
    EXPECT_TRUE(lines[0].ends_with(" queued-last")) << lines[0];
}

TEST_F(ConnectionLog, ThePublicWritersUseTheUsersConfigurationDirectory) {
    ScratchDir dir;
    set_app_focused(true);
    set_stream_state(std::nullopt, 0);
    const char* outer = std::getenv("XDG_CONFIG_HOME");
    // The value is copied because setenv may invalidate the pointer that getenv returned.
    const std::optional<std::string> saved = outer ? std::optional<std::string>(outer) : std::nullopt;
    ASSERT_EQ(::setenv("XDG_CONFIG_HOME", dir.root().c_str(), 1), 0);
    stream::log_conn_event_inner("app-start", "v=1", true);
    stream::append_connection_log_line("event=x11-io-error app=n/a");
    // The variable is restored before the checks below, since a failed ASSERT leaves the test and
    // would keep the scratch folder set for later tests.
    if (saved) {
        ::setenv("XDG_CONFIG_HOME", saved->c_str(), 1);
    } else {
        ::unsetenv("XDG_CONFIG_HOME");
    }

    const std::vector<std::string> lines = read_lines(dir.root() / "kelvarin" / "connection.log");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].ends_with(" event=app-start app=focused sinceLastMsg=n/a attempts=0 v=1")) << lines[0];
    EXPECT_TRUE(lines[1].ends_with(" event=x11-io-error app=n/a")) << lines[1];
    // The real clock is used here, so only the shape of the time can be checked: digits alone,
    // without a leading zero, which also rules out a time of 0.
    for (const std::string& line : lines) {
        const std::string time = line.substr(0, line.find(' '));
        EXPECT_FALSE(time.empty() || time.front() == '0') << line;
        EXPECT_EQ(time.find_first_not_of("0123456789"), std::string::npos) << line;
    }
}

TEST(ConnectionLogPath, ConfigurationDirectoryFromTheEnvironment) {
    using Text = std::optional<std::string_view>;
    // An XDG value that is unset, empty or relative falls back to .config under the home folder.
    // If home is unset or empty as well, there is no directory at all.
    const struct {
        Text xdg;
        Text home;
        std::optional<fs::path> expected;
    } cases[] = {
        {"/x/config", "/home/u", fs::path("/x/config")},
        {std::nullopt, "/home/u", fs::path("/home/u/.config")},
        {"", "/home/u", fs::path("/home/u/.config")},
        {"relative/config", "/home/u", fs::path("/home/u/.config")},
        {std::nullopt, std::nullopt, std::nullopt},
        {std::nullopt, "", std::nullopt},
        {"relative", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stream::resolve_config_dir(c.xdg, c.home), c.expected)
            << c.xdg.value_or("(unset)") << " / " << c.home.value_or("(unset)");
    }
    EXPECT_EQ(stream::connection_log_path("/x/config"), fs::path("/x/config/kelvarin/connection.log"));
}

// Descriptions are joined with a colon and a space and cut after the sixth, so eight give the same
// text as six, with no mark for the rest. An empty list gives an empty string.
TEST(ErrorChain, JoinsAtMostSixDescriptions) {
    const struct {
        std::vector<std::string> descriptions;
        std::string expected;
    } cases[] = {
        {{}, ""},
        {{"error sending request"}, "error sending request"},
        {{"error sending request", "tcp connect error", "Connection refused (os error 111)"},
         "error sending request: tcp connect error: Connection refused (os error 111)"},
        {{"1", "2", "3", "4", "5", "6"}, "1: 2: 3: 4: 5: 6"},
        {{"1", "2", "3", "4", "5", "6", "7", "8"}, "1: 2: 3: 4: 5: 6"},
    };
    for (const auto& c : cases) EXPECT_EQ(stream::error_chain(c.descriptions), c.expected);
}

}  // namespace
