/*
 * Calls the commands through the dispatcher as pages of differently labelled windows and compares
 * answers and effects with each command's access rule. Relayed events are queued for the UI
 * thread, so a test pumps it before looking at what RecordingWindows caught. Prints go to a
 * scratch desktop folder, and connection events to the log, which is written in the background and
 * has to be polled. Closing marks and shutdown flags are process-wide and outlive a test, which is
 * why some tests reset them at their end.
 */
#include "app/command_table.h"
#include "app/dispatcher.h"
#include "app/shutdown.h"
#include "shell/ui_thread.h"
#include "stream/stream_flags.h"
#include "stream/connection_log_path.h"
#include "stream/scratch_dir.h"
#include "support/command_call.h"
#include "windows/lifecycle.h"

#include <fcntl.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <thread>

namespace {

using shell::Json;

// Notes each emit as "<target> <event>", with "*" when there is no target, and ignores the
// payload. Only "main" is reported as open, yet emits to other labels are recorded as well.
class RecordingWindows : public shell::WindowEvents {
public:
    std::vector<std::string> open_window_labels() const override { return {"main"}; }
    void emit_now(const std::string* target, const std::string*, const std::string& event, const Json&) override {
        delivered.push_back((target ? *target : "*") + " " + event);
    }
    std::vector<std::string> delivered;
};

using Answer = test_support::CommandAnswer;

Answer call(shell::WindowEvents& windows, const std::string& caller, const std::string& command, Json args) {
    return test_support::call_command(windows, caller, command, std::move(args));
}

// One value of the right type for each argument type, enough to pass decoding. The values mean
// little to the commands, so many calls end in a predictable refusal: "1.234", for instance, is no
// URL.
Json sample(core::ArgType type) {
    using core::ArgType;
    switch (type) {
        case ArgType::Text: return "1.234";
        case ArgType::Bool: return true;
        case ArgType::TextList: return Json::array({"1.234"});
        case ArgType::AnyJson: return Json{{"any", 1}};
        case ArgType::Number: return 0.0;
        case ArgType::U32: return 100;
        case ArgType::Integer: return 1500;
        case ArgType::HeaderPairs: return Json::array({Json::array({"X-Application", "key"})});
        case ArgType::ByteList: return Json::array({1, 2, 255});
        case ArgType::WindowEmitList: return Json::array({{{"label", "main"}, {"event", "x"}, {"payload", 1}}});
    }
    return nullptr;
}

// Builds the arguments from the command's own spec, so they follow the table. A text `label`
// becomes a market window that none of the callers in the access test is, so no caller there
// passes the own-window rule by accident.
Json valid_args(const core::CommandSpec& spec, const std::string& caller) {
    Json args = Json::object();
    for (const auto& arg : spec.args) args[std::string(arg.key)] = sample(arg.type);
    if (args.contains("label") && args["label"].is_string()) args["label"] = "1_9:::marketView";
    (void)caller;
    return args;
}

// The kinds differ in who is let through and in what the others get: a silent null for
// OwnOrTrusted and TrustedNull, the common blocked error for TrustedBlocked and MainBlocked, and
// an error text of their own for MainQuit and MainStream.
enum class Expect { Any, OwnOrTrusted, TrustedBlocked, TrustedNull, MainBlocked, MainQuit, MainStream };

// One entry per command. The test looks names up with at(), which throws on a missing one, so a
// new command needs an entry here as well as a new table size in the test.
const std::map<std::string, Expect> kAccess = {
    {"subscribe_market", Expect::TrustedBlocked},     {"register_window_markets", Expect::TrustedBlocked},
    {"notify_window_closing", Expect::OwnOrTrusted},  {"notify_window_closed", Expect::OwnOrTrusted},
    {"emit_to_window_if_open", Expect::TrustedNull},  {"emit_to_windows_if_open", Expect::TrustedNull},
    {"print_to_steam_file", Expect::TrustedNull},     {"stop_stream", Expect::TrustedBlocked},
    {"broadcast_stream", Expect::TrustedNull},        {"log_pending_bet", Expect::Any},
    {"place_order_native", Expect::TrustedBlocked},   {"cancel_order_native", Expect::TrustedBlocked},
    {"list_orders_native", Expect::TrustedBlocked},   {"fetch_market_catalogue", Expect::TrustedBlocked},
    {"http_get_json", Expect::TrustedBlocked},        {"app_kv_get", Expect::Any},
    {"app_kv_set", Expect::TrustedBlocked},           {"app_kv_remove", Expect::TrustedBlocked},
    {"fetch_runner_chart", Expect::TrustedBlocked},   {"exchange_login_native", Expect::TrustedBlocked},
    {"restart_stream", Expect::TrustedBlocked},       {"confirm_app_close", Expect::MainQuit},
    {"launch_is_recovery", Expect::Any},              {"set_main_stream_wanted", Expect::MainStream},
    {"log_conn_event_js", Expect::TrustedNull},       {"keepalive_arm", Expect::MainBlocked},
    {"keepalive_disarm", Expect::MainBlocked},        {"keepalive_claim", Expect::MainBlocked},
    {"min_supported_version", Expect::Any},           {"version_meets_floor", Expect::Any},
    {"custom_sound_delete", Expect::TrustedBlocked},  {"custom_sound_list", Expect::Any},
    {"custom_sound_put", Expect::TrustedBlocked},                {"close_betfair_login", Expect::TrustedBlocked},
    {"open_betfair_login", Expect::TrustedBlocked},
};

// What a served call answers: these bodies are in this build; the rest say so plainly.
Answer served(const core::CommandSpec& spec) {
    // The expected answer for a caller that the access rule lets through. Bodies are compared as
    // JSON text, so a string result carries its own quotes.
    const std::string name(spec.name);
    if (name == "min_supported_version") return {true, "\"0.4.20\""};
    // The prefixes cover both closing notices and both the single and the list relay.
    if (name.starts_with("notify_window_") || name.starts_with("emit_to_window")) return {true, "null"};
    // The sample arguments name no stream host of the exchange.
    if (name == "register_window_markets" || name == "subscribe_market") {
        return {false, "BLOCKED|stream host not allowed"};
    }
    // No supervisor runs in these tests, and nothing was subscribed before.
    if (name == "stop_stream") return {false, "connection supervisor not started"};
    if (name == "restart_stream") return {false, "no prior subscription to restart"};
    if (name == "set_main_stream_wanted" || name == "print_to_steam_file") return {true, "null"};
    // The sample URL names no betting host, so these four stop at the host check and send nothing.
    if (name == "place_order_native" || name == "cancel_order_native" || name == "list_orders_native" ||
        name == "fetch_market_catalogue")
        return {false, "BLOCKED|disallowed betting host"};
    // "1.234" is no URL: the fetch is refused before any request.
    if (name == "http_get_json") return {false, "BLOCKED|disallowed fetch host: unparsable url"};
    if (name == "log_pending_bet" || name == "log_conn_event_js" || name == "broadcast_stream") return {true, "null"};
    if (name == "launch_is_recovery") return {true, "false"};
    if (name == "confirm_app_close") return {true, "null"};
    // "1.234" has two parts, and a version that does not read passes the floor.
    if (name == "version_meets_floor") return {true, "true"};
    // Read before anything is stored, then stored and removed again.
    if (name.starts_with("app_kv_")) return {true, "null"};
    if (name == "exchange_login_native") return {false, "BLOCKED|disallowed login host"};
    if (name == "keepalive_arm") return {false, "BLOCKED|disallowed keepAlive host"};
    // Nothing was armed or claimed before in this process.
    if (name == "keepalive_claim") return {true, "true"};
    if (name == "keepalive_disarm" || name == "close_betfair_login") return {true, "null"};
    // No window shell runs in this test.
    if (name == "open_betfair_login") return {false, "the login window is not available in this process"};
    // Three sample bytes are not a sound, "1.234" is not a sound id, and nothing is stored.
    if (name == "custom_sound_put") return {false, "unsupported_format"};
    if (name == "custom_sound_delete") return {false, "bad_id"};
    if (name == "custom_sound_list") return {true, "[]"};
    // The empty body is a marker: the failure text depends on the network, so the test checks how
    // it begins instead of comparing it whole.
    if (name == "fetch_runner_chart") return {false, ""};
    // A command not named above is expected to answer this, so giving it a real body means adding
    // a line here.
    return {false, name + " is not available yet"};
}

// The user's desktop folder, where the stream print goes, moved to a scratch folder for a
// test's life; a user-dirs file already in the configuration folder is put back afterwards.
// The tests run as processes side by side over one configuration folder, so each holds a lock
// on it for its life: otherwise one test's file points another's prints at its own folder.
class ScratchDesktop {
public:
    // Members are built in declaration order: the folder, the path of the user-dirs file, then the
    // lock. The lock is therefore held before the body reads or replaces the shared file.
    ScratchDesktop()
        : dirs_file_(std::filesystem::path(g_get_user_config_dir()) / "user-dirs.dirs"),
          lock_(hold_lock(dirs_file_.parent_path() / "user-dirs.lock")) {
        if (std::filesystem::exists(dirs_file_)) saved_ = stream_test::read_text(dirs_file_);
        std::filesystem::create_directories(dirs_file_.parent_path());
        // The temporary stream closes at the end of this statement, so the file is complete when
        // GLib reads it on the next line.
        std::ofstream(dirs_file_) << "XDG_DESKTOP_DIR=\"" << folder_.root().string() << "\"\n";
        // GLib caches the special folders; without the reload the desktop would still be the one
        // it read before.
        g_reload_user_special_dirs_cache();
    }
    // Undoes the constructor while still holding the lock, and closes the lock last, so the next
    // process finds the original file and not this test's version.
    ~ScratchDesktop() {
        if (saved_) {
            std::ofstream(dirs_file_) << *saved_;
        } else {
            std::filesystem::remove(dirs_file_);
        }
        g_reload_user_special_dirs_cache();
        ::close(lock_);
    }
    // A copy would restore the file twice and close the same descriptor twice.
    ScratchDesktop(const ScratchDesktop&) = delete;
    ScratchDesktop& operator=(const ScratchDesktop&) = delete;

    std::string stream_print() const { return stream_test::read_text(folder_.root() / "streamData.txt"); }

private:
    static int hold_lock(const std::filesystem::path& file) {
        std::filesystem::create_directories(file.parent_path());
        // O_CLOEXEC keeps the descriptor, and the lock with it, out of programs this process might
        // start.
        const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        // flock blocks until the other holder is done, and the kernel drops the lock when its
        // process ends, so a crashed test does not stall the rest. ADD_FAILURE is used because the
        // fatal assertions cannot return from a function with a result.
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ADD_FAILURE() << "could not lock " << file;
        return fd;
    }

    stream_test::ScratchDir folder_;
    std::filesystem::path dirs_file_;
    int lock_;
    // Empty when there was no user-dirs file, in which case the destructor removes the one written
    // here.
    std::optional<std::string> saved_;
};

// GoogleTest builds a new fixture for each test, so each starts with an empty record and its own
// desktop folder.
class Dispatcher : public ::testing::Test {
protected:
    void SetUp() override { shell::adopt_ui_thread(); }
    RecordingWindows windows;
    ScratchDesktop desktop;
};

std::string connection_log() {
    const auto config = stream::user_config_dir();
    // Without a configuration folder the log reads as empty, so a search in it finds nothing.
    return config ? stream_test::read_text(stream::connection_log_path(*config)) : "";
}

// Waits for the log writer, which writes lines in the order they were queued.
bool log_gets(const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Reads the whole log again every 10 ms. The text is looked for before the deadline is
    // checked, so a line that is already there is found even on a slow machine.
    while (connection_log().find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

TEST_F(Dispatcher, EveryCommandAnswersEveryKindOfWindowAsItsAccessRuleSays) {
    // Pins the table's size: 35 commands times seven callers make 245 calls below.
    ASSERT_EQ(app::command_table().size(), 35u);
    const std::pair<std::string, bool> callers[] = {
        {"main", true},          {"1_23::::45", true}, {"1_23:::marketView", true}, {"1_23:::marketCharts", true},
        {"1_23:::matrix", true}, {"radar-9", false},   {"betfair-login", false},
    };
    for (const auto& spec : app::command_table()) {
        const auto expect = kAccess.at(std::string(spec.name));
        for (const auto& [caller, trusted] : callers) {
            const bool is_main = caller == "main";
            // Starts from the served answer; the switch replaces it only where the rule turns this
            // caller away. For "radar-9" and "http_get_json" the host error becomes the blocked
            // error, while "main" keeps the host error.
            Answer want = served(spec);
            switch (expect) {
                case Expect::Any: break;
                case Expect::OwnOrTrusted:
                // The served answer of these commands is null too, so this test cannot tell a
                // refusal from a call that ran.
                case Expect::TrustedNull:
                    if (!trusted) want = {true, "null"};
                    break;
                case Expect::TrustedBlocked:
                    if (!trusted) want = {false, std::string(core::kBlocked)};
                    break;
                case Expect::MainBlocked:
                    if (!is_main) want = {false, std::string(core::kBlocked)};
                    break;
                case Expect::MainQuit:
                    if (!is_main) want = {false, std::string(core::kOnlyMainQuits)};
                    break;
                case Expect::MainStream:
                    if (!is_main) want = {false, std::string(core::kOnlyMainTakesStream)};
                    break;
            }
            const auto got = call(windows, caller, std::string(spec.name), valid_args(spec, caller));
            EXPECT_EQ(got.ok, want.ok) << spec.name << " from " << caller << ": " << got.body;
            // Only a caller that was let through still has the empty marker; a blocked one has the
            // blocked text and is compared exactly in the other branch.
            if (spec.name == "fetch_runner_chart" && want.body.empty()) {
                // The exchange's chart host cannot be reached from a test: the command's own failure text.
                EXPECT_TRUE(got.body.starts_with("request: ") || got.body.starts_with("loadRunnerChart status "))
                    << spec.name << " from " << caller << ": " << got.body;
            } else {
                EXPECT_EQ(got.body, want.body) << spec.name << " from " << caller;
            }
        }
    }
    // The main window's confirmation began shutdown; later tests expect a running app.
    core::APP_CLOSE_CONFIRMED.store(false);
    // The flags are process-wide, so each one is cleared by hand.
    core::APP_IS_SHUTTING_DOWN.store(false);
    stream::STOP_REQUESTED.store(false);
    windows::unmark_window_closing("main");
}

// These commands answer an untrusted caller null, as they answer a trusted one: only their
// effect tells a refusal from a call that ran.
TEST_F(Dispatcher, TrustedOnlyCommandsThatAnswerNullActOnlyForTrustedCallers) {
    // Process id and clock make the mark unique to this run, so lines already in the log cannot
    // match it.
    const std::string run = "run" + std::to_string(::getpid()) + "-" +
                            std::to_string(std::chrono::steady_clock::now().time_since_epoch().count() % 1000000);
    // The trusted callers come last on purpose: once the final mark is in the log, the lines of
    // the untrusted ones would have been written before it.
    const std::pair<std::string, bool> callers[] = {
        {"radar-9", false}, {"betfair-login", false}, {"1_23:::marketView", true}, {"main", true}};
    for (const auto& [caller, trusted] : callers) {
        const std::string mark = run + " from=" + caller;
        windows.delivered.clear();
        EXPECT_EQ(call(windows, caller, "emit_to_window_if_open", {{"label", "main"}, {"event", "probe"}, {"payload", 1}}).body,
                  "null");
        // The relay only queues the event; without the pump the record would be empty for trusted
        // callers as well.
        test_support::pump_ui_thread();
        EXPECT_EQ(windows.delivered, trusted ? std::vector<std::string>{"main probe"} : std::vector<std::string>{})
            << caller;

        EXPECT_EQ(call(windows, caller, "print_to_steam_file", {{"messageToPrint", mark}}).body, "null");
        // Checked in both directions right after the call: the mark must be there for a trusted
        // caller and absent for another.
        EXPECT_EQ(desktop.stream_print().find(mark + "\n") != std::string::npos, trusted) << caller;

        EXPECT_EQ(call(windows, caller, "log_conn_event_js", {{"event", "dispatcher-probe"}, {"detail", mark}}).body, "null");
        // Only trusted callers are waited for. Waiting for an untrusted one would use up the whole
        // five seconds, so its absence is checked after the loop.
        if (trusted) {
            EXPECT_TRUE(log_gets(mark)) << caller;
        }
    }
    // Every line queued before the last one is written by now.
    EXPECT_EQ(connection_log().find(run + " from=radar-9"), std::string::npos);
    EXPECT_EQ(connection_log().find(run + " from=betfair-login"), std::string::npos);
}

TEST_F(Dispatcher, DecodingComesFirstAndNeverEchoesAValue) {
    // "radar-9" would get null for a label that is not its own. The missing-key error shows that
    // the arguments are decoded before access is decided.
    auto missing = call(windows, "radar-9", "notify_window_closing", Json::object());
    EXPECT_EQ(missing.body, "command notify_window_closing missing required key label");
    // The password is a number where text is expected. The error must name the key and the command
    // but not the value.
    auto wrong = call(windows, "main", "exchange_login_native",
                      {{"loginUrl", "https://identitysso.betfair.com/api/login"},
                       {"appKey", "k"},
                       {"username", "trader"},
                       {"password", 123456789}});
    EXPECT_FALSE(wrong.ok);
    EXPECT_TRUE(wrong.body.starts_with("invalid args `password` for command `exchange_login_native`")) << wrong.body;
    EXPECT_EQ(wrong.body.find("123456789"), std::string::npos);
    // Here the wrong type is in bettingUrl and the token itself is well formed, so an error about
    // one argument must not print its neighbours either.
    auto token = call(windows, "main", "place_order_native", {{"bettingUrl", 1}, {"ssoid", "SECRET-TOKEN"}});
    EXPECT_EQ(token.body.find("SECRET-TOKEN"), std::string::npos) << token.body;
    // The fault sits inside a list item, and the message names both the argument and the missing
    // field.
    auto bad_item = call(windows, "main", "emit_to_windows_if_open",
                         {{"items", Json::array({{{"label", "main"}, {"event", "x"}}})}});
    EXPECT_EQ(bad_item.body,
              "invalid args `items` for command `emit_to_windows_if_open`: missing field `payload`");
}

TEST_F(Dispatcher, UnknownNamesAreNotFound) {
    // Names match exactly: a capital letter or a trailing space makes an unknown command.
    for (const char* name : {"no_such_command", "App_kv_get", "app_kv_get "}) {
        EXPECT_EQ(call(windows, "main", name, Json::object()).body, std::string("Command ") + name + " not found");
    }
}

TEST_F(Dispatcher, ClosingNoticesActOnlyForTheirOwnWindowOrATrustedOne) {
    // An untrusted window naming another window gets no error, so only the closing set shows that
    // nothing was marked. The next two calls show the allowed cases: its own label, and any label
    // from "main".
    call(windows, "radar-9", "notify_window_closing", {{"label", "1_5:::marketView"}});
    EXPECT_FALSE(windows::is_window_closing("1_5:::marketView"));
    call(windows, "radar-9", "notify_window_closing", {{"label", "radar-9"}});
    EXPECT_TRUE(windows::is_window_closing("radar-9"));
    call(windows, "main", "notify_window_closing", {{"label", "1_5:::marketView"}});
    EXPECT_TRUE(windows::is_window_closing("1_5:::marketView"));
    // Clearing a label that was never marked is no error.
    EXPECT_EQ(call(windows, "main", "notify_window_closed", {{"label", "never-marked"}}).body, "null");
    call(windows, "1_5:::marketView", "notify_window_closed", {{"label", "1_5:::marketView"}});
    EXPECT_FALSE(windows::is_window_closing("1_5:::marketView"));
}

TEST_F(Dispatcher, RelaysSkipClosingWindowsAndKeepTheirOrder) {
    windows::mark_window_closing("1_2:::marketView");
    // The middle item goes to the window just marked as closing, so a correct relay delivers the
    // first and third, still in that order.
    const Json items = Json::array({{{"label", "main"}, {"event", "first"}, {"payload", 1}},
                                    {{"label", "1_2:::marketView"}, {"event", "second"}, {"payload", 2}},
                                    {{"label", "1_3:::marketCharts"}, {"event", "third"}, {"payload", 3}}});
    EXPECT_EQ(call(windows, "main", "emit_to_windows_if_open", {{"items", items}}).body, "null");
    // The same list from an untrusted caller must add nothing to the record.
    EXPECT_EQ(call(windows, "radar-9", "emit_to_windows_if_open", {{"items", items}}).body, "null");
    // "nobody" is neither open nor closing, and its event is still handed on: a relay leaves out
    // closing windows, not unknown ones.
    EXPECT_EQ(call(windows, "main", "emit_to_window_if_open", {{"label", "nobody"}, {"event", "x"}, {"payload", 0}}).body,
              "null");
    test_support::pump_ui_thread();
    EXPECT_EQ(windows.delivered, (std::vector<std::string>{"main first", "1_3:::marketCharts third", "nobody x"}));
    windows::unmark_window_closing("1_2:::marketView");
}

TEST_F(Dispatcher, RelaysCarryNoShellEventAndTheCloseControlsOnlyFromMain) {
    // Covers three cases: a shell event that no page may relay, two close controls reserved for
    // "main", and an ordinary event open to trusted windows.
    const Json items = Json::array({{{"label", "main"}, {"event", "shell://close-requested"}, {"payload", nullptr}},
                                    {{"label", "main"}, {"event", "show-close-confirmation"}, {"payload", nullptr}},
                                    {{"label", "1_3:::marketView"}, {"event", "close-guard-release"}, {"payload", {}}},
                                    {{"label", "main"}, {"event", "market-undock-window-closed"}, {"payload", {}}}});
    // A market window is trusted, so its relay runs, but only the ordinary event comes through.
    // The single relay on the next line must apply the same sender rule as the list.
    call(windows, "1_2:::marketView", "emit_to_windows_if_open", {{"items", items}});
    call(windows, "1_2:::marketView", "emit_to_window_if_open",
         {{"label", "main"}, {"event", "show-close-confirmation"}, {"payload", nullptr}});
    test_support::pump_ui_thread();
    EXPECT_EQ(windows.delivered, (std::vector<std::string>{"main market-undock-window-closed"}));
    windows.delivered.clear();
    // From "main" the same list delivers three of its four events; the shell event is dropped even
    // here.
    call(windows, "main", "emit_to_windows_if_open", {{"items", items}});
    test_support::pump_ui_thread();
    EXPECT_EQ(windows.delivered, (std::vector<std::string>{"main show-close-confirmation", "1_3:::marketView close-guard-release",
                                                            "main market-undock-window-closed"}));
}

}  // namespace
