// fake-exchange --scenario FILE [--ca-dir DIR]
// Runs the fake exchange of a scenario file. When ready it prints one JSON line on stdout:
// {"ready":true,"streamPort":..,"httpsPort":..,"caFile":"..","pid":..}; it ends when the
// scenario's lifetime has passed or on SIGTERM/SIGINT.
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "fake_exchange/fake_exchange.h"
#include "fake_exchange/scenario.h"

namespace {

std::atomic<bool> signalled{false};

void on_signal(int) { signalled = true; }

int fail(const std::string& text) {
    std::cerr << "fake-exchange: " << text << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string scenario_file, ca_dir;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--scenario" || arg == "--ca-dir") && i + 1 < argc) {
            (arg == "--scenario" ? scenario_file : ca_dir) = argv[++i];
        } else {
            return fail("usage: fake-exchange --scenario FILE [--ca-dir DIR]");
        }
    }
    if (scenario_file.empty()) return fail("usage: fake-exchange --scenario FILE [--ca-dir DIR]");
    auto scenario = fake_exchange::load_scenario(scenario_file);
    if (!scenario) return fail(scenario.error());
    const auto lifetime = scenario->lifetime;

    bool own_dir = false;
    if (ca_dir.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "fake-exchange-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return fail("cannot create a directory for the CA");
        ca_dir = pattern;
        own_dir = true;
    }
    auto exchange = fake_exchange::FakeExchange::start(std::move(*scenario));
    if (!exchange) return fail(exchange.error());
    auto ca_file = (*exchange)->write_ca_file(ca_dir);
    if (!ca_file) return fail(ca_file.error());

    std::signal(SIGTERM, on_signal);
    std::signal(SIGINT, on_signal);
    std::cout << nlohmann::json{{"ready", true},
                                {"streamPort", (*exchange)->stream_port()},
                                {"httpsPort", (*exchange)->https_port()},
                                {"caFile", ca_file->string()},
                                {"pid", getpid()}}
                     .dump()
              << std::endl;

    const auto step = std::chrono::milliseconds(100);
    const auto rounds = lifetime / step + 100;
    for (int64_t n = 0; n < rounds && !signalled; ++n)
        if ((*exchange)->wait_stopped(step)) break;
    (*exchange)->stop();
    (*exchange)->wait_stopped(std::chrono::seconds(5));
    std::error_code ec;
    if (own_dir) std::filesystem::remove_all(ca_dir, ec);
    return 0;
}
