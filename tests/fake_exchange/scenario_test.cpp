/*
 * Checks how a scenario document becomes settings, and how the fake exchange's executable behaves
 * when run on one. The parser tests call parse_scenario directly and look at the values, the
 * defaults and the wording of refusals. The executable tests write a scenario to a temporary file,
 * start the program through Process, read the one JSON line it prints when ready, and then check
 * its exit status. That line has to be read first, since it carries the ports and the CA file that
 * a client needs to connect.
 */
#include "fake_exchange/scenario.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "exchange_fixture.h"

namespace fake_exchange::testing {
namespace {

using nlohmann::json;

TEST(Scenario, ReadsEverySection) {
    const json document = json::parse(R"({
        "hostNames": ["stream.example.test"], "lifetimeMs": 1500,
        "credentials": {"appKey": "k", "session": "s"},
        "markets": [{"marketId": "1.5", "status": "SUSPENDED", "event": {"name": "A v B"}, "betDelay": 2,
                     "betDelayModels": ["PASSIVE"],
                     "runners": [{"selectionId": 9, "availableToBack": [[1.5, 10]], "lastPriceTraded": 1.5,
                                  "tradedVolume": [[1.5, 4], [1.45, 2.5]]}]}],
        "moves": [{"afterMs": 30, "repeat": 4, "everyMs": 10, "marketId": "1.5", "status": "OPEN", "inPlay": true,
                   "betDelay": 5, "runners": [{"selectionId": 9, "walkTicks": -1, "availableToLay": [[1.6, 3]],
                                               "traded": [[1.5, 1]]}]},
                  {"afterMs": 90, "marketId": "1.5", "winners": [9]}],
        "stream": {"maxConnections": 2, "authError": "NOT_AUTHORIZED", "segmentMarkets": 3,
                   "replay": {"file": "data/x.jsonl", "speed": 10, "fromLine": 40},
                   "script": [{"afterMs": 10, "lineFault": "huge_line"}, {"raw": "{}"}]},
        "sso": {"delivery": "cookie", "autoLogin": true},
        "account": {"funds": {"availableToBetBalance": 5}},
        "rpc": {"errors": {"SportsAPING/v1.0/listEvents": "TOO_MANY_REQUESTS"}},
        "faults": [{"service": "stream", "kind": "no_handshake", "times": 2},
                   {"kind": "http_status", "status": 503, "method": "SportsAPING/v1.0/placeOrders"}]
    })");
    // The second argument is the directory that relative paths in the document start from, so the
    // replay file data/x.jsonl becomes /base/data/x.jsonl.
    auto s = parse_scenario(document, "/base");
    ASSERT_TRUE(s.ok()) << s.error();
    EXPECT_EQ(s->host_names, std::vector<std::string>{"stream.example.test"});
    EXPECT_EQ(s->lifetime, 1500ms);
    EXPECT_EQ(s->credentials.app_key, "k");
    // The document gives an app key and a session but no password, so the default remains: a
    // section that is present overrides single keys, not the whole section.
    EXPECT_EQ(s->credentials.password, "fake-password");
    ASSERT_EQ(s->markets.size(), 1u);
    EXPECT_EQ(s->markets[0].status, "SUSPENDED");
    EXPECT_EQ(s->markets[0].event_name, "A v B");
    EXPECT_EQ(s->markets[0].runners[0].available_to_back[0].size, 10);
    EXPECT_EQ(s->markets[0].bet_delay, 2);
    EXPECT_EQ(s->markets[0].bet_delay_models, std::vector<std::string>{"PASSIVE"});
    // The document lists 1.5 before 1.45, so this holds only if the parser sorts the levels.
    EXPECT_EQ(s->markets[0].runners[0].traded[0].price, 1.45) << "traded volume lowest price first";
    // No totalMatched is given, so it is derived as 4 + 2.5. Where a document gives both, they
    // have to agree, as the refusal cases show.
    EXPECT_EQ(s->markets[0].runners[0].total_matched, 6.5) << "the sum of the traded volume";
    ASSERT_EQ(s->moves.size(), 2u);
    EXPECT_EQ(s->moves[0].repeat, 4);
    EXPECT_EQ(s->moves[0].every, 10ms);
    EXPECT_EQ(s->moves[0].in_play, true);
    EXPECT_EQ(s->moves[0].runners[0].walk_ticks, -1);
    EXPECT_EQ(s->moves[0].runners[0].available_to_lay[0].price, 1.6);
    EXPECT_EQ(s->moves[1].winners, std::vector<int64_t>{9});
    EXPECT_EQ(s->stream.auth_error, "NOT_AUTHORIZED");
    ASSERT_TRUE(s->stream.replay);
    EXPECT_EQ(s->stream.replay->file, "/base/data/x.jsonl");
    EXPECT_EQ(s->stream.replay->speed, 10);
    EXPECT_EQ(s->stream.replay->from_line, 40u);
    EXPECT_EQ(s->stream.script.size(), 2u);
    EXPECT_EQ(s->sso.delivery, LoginDelivery::cookie);
    EXPECT_EQ(s->account.funds["availableToBetBalance"], 5);
    EXPECT_EQ(s->account.funds["wallet"], "UK") << "defaults are kept where not given";
    EXPECT_EQ(s->faults.size(), 2u);
    EXPECT_EQ(s->faults[0].service, Service::stream);
    EXPECT_EQ(s->faults[1].rpc_method, "SportsAPING/v1.0/placeOrders");
    EXPECT_EQ(parse_scenario(json::object(), "/")->markets.size(), 1u) << "a sample market by default";
}

TEST(Scenario, RefusesWhatItDoesNotKnow) {
    // Each document is valid JSON with one thing wrong in it. The moves on 1.200806927 name no
    // markets section and rely on the default sample market having that id; otherwise they would
    // fail for the missing market and not for the winner, status or repeat under test.
    const struct {
        const char* document;
        const char* error;
    } cases[] = {
        {R"({"lifetime": 5})", "unknown key 'lifetime' in the scenario"},
        {R"({"lifetimeMs": 0})", "lifetimeMs must be positive"},
        {R"({"stream": {"script": [{"afterMs": 1}]}})", "a stream.script step needs line, raw, lineFault or stall"},
        {R"({"stream": {"script": [{"lineFault": "odd"}]}})", "unknown lineFault 'odd'"},
        {R"({"faults": [{"kind": "explode"}]})", "unknown fault kind 'explode'"},
        {R"({"stream": {"replay": {"file": "x", "intervalMs": 5, "speed": 1}}})", "either intervalMs or speed"},
        {R"({"stream": {"replay": {"file": "x", "speed": -1}}})", "speed must be 0 or more"},
        {R"({"sso": {"delivery": "pigeon"}})", "sso.delivery must be query, fragment or cookie"},
        {R"({"markets": [{"runners": []}]})", "invalid scenario"},
        {R"({"markets": [{"marketId": "1.5", "runners": [{"selectionId": 1, "totalMatched": 9, "tradedVolume": [[2, 5]]}]}]})",
         "totalMatched is not the sum of tradedVolume"},
        {R"({"moves": [{"marketId": "1.404"}]})", "a move names market 1.404, which the scenario lacks"},
        {R"({"moves": [{"marketId": "1.200806927", "winners": [5]}]})", "a move names winner 5"},
        {R"({"moves": [{"marketId": "1.200806927", "status": "PAUSED"}]})", "a move's status must be"},
        {R"({"moves": [{"marketId": "1.200806927", "repeat": 0}]})", "a move's repeat must be 1 to 10000"},
    };
    for (const auto& c : cases) {
        auto s = parse_scenario(json::parse(c.document), "/");
        ASSERT_FALSE(s.ok()) << c.document;
        // Only a fragment has to match, so the message may say more, such as where in the document
        // the trouble lies.
        EXPECT_NE(s.error().find(c.error), std::string::npos) << s.error();
    }
}

// The executable, as an end-to-end test starts it.
class Process {
public:
    // Starts the program with its standard output going into a pipe. If the pipe or the fork
    // fails, pid() stays at -1, which is why tests check it before they go on. The object owns the
    // child and the read end of the pipe, so it must not be copied.
    explicit Process(const std::string& scenario_file) {
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            // Descriptor 1 now refers to the pipe, so both original ends can be closed before the
            // new program starts.
            dup2(out[1], 1);
            close(out[0]);
            close(out[1]);
            execl(FAKE_EXCHANGE_EXE, FAKE_EXCHANGE_EXE, "--scenario", scenario_file.c_str(), nullptr);
            // Reached only when execl fails. _exit skips the exit handlers and buffered output
            // that the child copied from the test process, and 127 differs from the program's own
            // exit codes tested here.
            _exit(127);
        }
        // The parent must give up its copy of the write end, or read_line would never see the end
        // of the output after the child has gone.
        close(out[1]);
        stdout_ = out[0];
    }
    ~Process() {
        // Once wait() has reaped the child, its pid may belong to another process, so it must not
        // be signalled again. A child that is still running is killed and then reaped, so that no
        // zombie is left when a test stops early.
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (stdout_ >= 0) close(stdout_);
    }
    // Returns the next line without its newline. On a time-out or at the end of the output it
    // returns whatever has arrived, possibly nothing, so callers parse the text without exceptions
    // and check that they got an object.
    std::string read_line(std::chrono::milliseconds timeout) {
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (int n = 0; n < 100'000 && std::chrono::steady_clock::now() < deadline; ++n) {
            pollfd p{stdout_, POLLIN, 0};
            // Waiting in slices of 50 ms lets the loop look at the deadline again even when the
            // child prints nothing.
            if (poll(&p, 1, 50) <= 0) continue;
            char c;
            // One byte at a time, so nothing after the newline is taken from the pipe and lost to
            // a later call.
            if (read(stdout_, &c, 1) != 1) break;
            if (c == '\n') return line;
            line += c;
        }
        return line;
    }
    // The exit status, or -1 when it has not ended within the time-out.
    int wait(std::chrono::milliseconds timeout) {
        // The time-out is counted in sleeps of 20 ms, so 10 s means up to 500 checks, and the real
        // wait is slightly longer.
        for (auto waited = 0ms; waited < timeout; waited += 20ms) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                // A child ended by a signal has no exit status; 128 stands for that and matches
                // neither the 0 nor the 1 that the tests expect.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
            }
            usleep(20'000);
        }
        return -1;
    }
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int stdout_ = -1;
    bool exited_ = false;
};

std::string write_scenario(const std::string& name, const json& scenario) {
    // The test's own pid in the name keeps test processes running side by side from overwriting
    // each other's files. The caller removes the file.
    const auto path = std::filesystem::temp_directory_path() / ("fake-exchange-" + std::to_string(getpid()) + "-" + name);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the program is started on it.
    std::ofstream(path) << scenario.dump();
    return path.string();
}

TEST(Executable, PrintsItsPortsServesAndStopsOnSignal) {
    const std::string file = write_scenario("signal.json", {{"lifetimeMs", 30000}});
    Process process(file);
    ASSERT_GT(process.pid(), 0);
    // With exceptions off, an empty or cut line gives a discarded value, which the next check
    // reports as a plain test failure.
    const json ready = json::parse(process.read_line(10s), nullptr, false);
    ASSERT_TRUE(ready.is_object()) << ready;
    EXPECT_EQ(ready["ready"], true);
    EXPECT_EQ(ready["pid"], process.pid());
    std::ifstream ca_file(ready["caFile"].get<std::string>());
    // The certificate is read while the program runs, because the file is gone after it stops. The
    // extra parentheses keep this from being parsed as a function declaration.
    const std::string ca((std::istreambuf_iterator<char>(ca_file)), std::istreambuf_iterator<char>());
    ASSERT_NE(ca.find("BEGIN CERTIFICATE"), std::string::npos);

    auto client = TlsTestClient::connect(ready["streamPort"].get<uint16_t>(), {"stream-api.test", ca, 3s});
    ASSERT_TRUE(client.ok()) << client.error();
    EXPECT_EQ(read_json(**client)["op"], "connection");
    ASSERT_TRUE((*client)->write(auth_line()).ok());
    EXPECT_EQ(read_json(**client)["statusCode"], "SUCCESS");
    auto rpc = TlsTestClient::connect(ready["httpsPort"].get<uint16_t>(), {"api.test", ca, 3s});
    ASSERT_TRUE(rpc.ok()) << rpc.error();

    // Both client connections are still open here, so the clean exit must not depend on clients
    // leaving first.
    kill(process.pid(), SIGTERM);
    EXPECT_EQ(process.wait(10s), 0);
    EXPECT_FALSE(std::filesystem::exists(ready["caFile"].get<std::string>())) << "its own CA directory is removed";
    std::filesystem::remove(file);
}

TEST(Executable, EndsByItselfWhenItsLifetimeHasPassed) {
    const std::string file = write_scenario("lifetime.json", {{"lifetimeMs", 300}});
    Process process(file);
    ASSERT_GT(process.pid(), 0);
    EXPECT_TRUE(json::parse(process.read_line(10s), nullptr, false).is_object());
    EXPECT_EQ(process.wait(10s), 0);
    std::filesystem::remove(file);
}

TEST(Executable, ReportsAnInvalidScenario) {
    const std::string file = write_scenario("bad.json", {{"nonsense", 1}});
    Process process(file);
    // An exit status of 1 means the program ran and refused the file; a program that could not be
    // started would give 127.
    EXPECT_EQ(process.wait(10s), 1);
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace fake_exchange::testing
