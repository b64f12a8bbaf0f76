// fake-exchange --scenario FILE [--ca-dir DIR] [--request-log FILE] [--moves FILE]
// Runs the fake exchange of a scenario file. When ready it prints one JSON line on stdout:
// {"ready":true,"streamPort":..,"httpsPort":..,"caFile":"..","pid":..}; it ends when the
// scenario's lifetime has passed or on SIGTERM/SIGINT. With --request-log, every HTTPS request
// it received is appended to FILE as one JSON line {connection, method, target, headers, body, atMs},
// and every line a stream client sent as {streamConnection, line, atMs}.
// SIGUSR1 ends the account's session (see FakeExchange::end_session). With --moves, every line
// appended to FILE is one move in the shape of the scenario's `moves` (its timing ignored), made
// at once; a move that does not parse is reported on stderr and skipped.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "fake_exchange/fake_exchange.h"
#include "fake_exchange/scenario.h"

namespace {

std::atomic<bool> signalled{false};
std::atomic<bool> end_session_asked{false};

void on_signal(int) { signalled = true; }
void on_end_session(int) { end_session_asked = true; }

int fail(const std::string& text) {
    std::cerr << "fake-exchange: " << text << "\n";
    return 1;
}

constexpr const char* kUsage = "usage: fake-exchange --scenario FILE [--ca-dir DIR] [--request-log FILE] [--moves FILE]";

using Clock = std::chrono::steady_clock;

long long ms_since(Clock::time_point start, Clock::time_point at) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(at - start).count();
}

// Appends the HTTPS requests and the stream clients' lines that arrived since the last call,
// each with its arrival in milliseconds since the fake started.
void append_requests(const fake_exchange::FakeExchange& exchange, std::ofstream& log, size_t& written, size_t& lines_written,
                     Clock::time_point start) {
    const auto dump = [](const nlohmann::json& entry) {
        return entry.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    };
    const auto requests = exchange.requests();
    for (; written < requests.size(); ++written) {
        const auto& r = requests[written];
        nlohmann::json headers = nlohmann::json::array();
        for (const auto& [name, value] : r.headers) headers.push_back({name, value});
        log << dump({{"connection", r.connection}, {"method", r.method}, {"target", r.target}, {"headers", headers},
                     {"body", r.body}, {"atMs", ms_since(start, r.arrived)}})
            << "\n";
    }
    const auto lines = exchange.stream_lines();
    for (; lines_written < lines.size(); ++lines_written) {
        const auto& l = lines[lines_written];
        log << dump({{"streamConnection", l.connection}, {"line", l.line}, {"atMs", ms_since(start, l.arrived)}}) << "\n";
    }
    log.flush();
}

// Makes the moves whose whole lines were appended to the moves file since the last call.
void apply_new_moves(fake_exchange::FakeExchange& exchange, const std::string& file, const std::vector<fake_exchange::Market>& markets,
                     std::streamoff& read_up_to) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return;
    in.seekg(read_up_to);
    std::string line;
    while (std::getline(in, line)) {
        if (in.eof()) break;  // a line still being written
        read_up_to += static_cast<std::streamoff>(line.size()) + 1;
        if (line.empty()) continue;
        const auto document = nlohmann::json::parse(line, nullptr, false);
        if (document.is_discarded()) {
            std::cerr << "fake-exchange: a move is not valid JSON\n";
            continue;
        }
        const auto move = fake_exchange::parse_market_move(document, markets);
        const auto moved = move ? exchange.move_market(*move) : util::Result<util::Unit>(util::err(move.error()));
        if (!moved) std::cerr << "fake-exchange: " << moved.error() << "\n";
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string scenario_file, ca_dir, request_log, moves_file;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--scenario" && i + 1 < argc) scenario_file = argv[++i];
        else if (arg == "--ca-dir" && i + 1 < argc) ca_dir = argv[++i];
        else if (arg == "--request-log" && i + 1 < argc) request_log = argv[++i];
        else if (arg == "--moves" && i + 1 < argc) moves_file = argv[++i];
        else return fail(kUsage);
    }
    if (scenario_file.empty()) return fail(kUsage);
    std::ofstream log;
    if (!request_log.empty()) {
        log.open(request_log, std::ios::app);
        if (!log) return fail("cannot open the request log " + request_log);
    }
    auto scenario = fake_exchange::load_scenario(scenario_file);
    if (!scenario) return fail(scenario.error());
    const auto lifetime = scenario->lifetime;
    const auto markets = scenario->markets;

    bool own_dir = false;
    if (ca_dir.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "fake-exchange-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return fail("cannot create a directory for the CA");
        ca_dir = pattern;
        own_dir = true;
    }
    const auto started = Clock::now();
    auto exchange = fake_exchange::FakeExchange::start(std::move(*scenario));
    if (!exchange) return fail(exchange.error());
    auto ca_file = (*exchange)->write_ca_file(ca_dir);
    if (!ca_file) return fail(ca_file.error());

    std::signal(SIGTERM, on_signal);
    std::signal(SIGINT, on_signal);
    std::signal(SIGUSR1, on_end_session);
    std::cout << nlohmann::json{{"ready", true},
                                {"streamPort", (*exchange)->stream_port()},
                                {"httpsPort", (*exchange)->https_port()},
                                {"caFile", ca_file->string()},
                                {"pid", getpid()}}
                     .dump()
              << std::endl;

    const auto step = std::chrono::milliseconds(100);
    const auto rounds = lifetime / step + 100;
    size_t logged = 0;
    size_t lines_logged = 0;
    std::streamoff moves_read = 0;
    for (int64_t n = 0; n < rounds && !signalled; ++n) {
        if (log.is_open()) append_requests(**exchange, log, logged, lines_logged, started);
        if (end_session_asked.exchange(false)) (*exchange)->end_session();
        if (!moves_file.empty()) apply_new_moves(**exchange, moves_file, markets, moves_read);
        if ((*exchange)->wait_stopped(step)) break;
    }
    if (log.is_open()) append_requests(**exchange, log, logged, lines_logged, started);
    (*exchange)->stop();
    (*exchange)->wait_stopped(std::chrono::seconds(5));
    std::error_code ec;
    if (own_dir) std::filesystem::remove_all(ca_dir, ec);
    return 0;
}
