// A burst of 1000 asynchronous connection-log lines from one thread, as the UI thread or the
// supervisor might write them: the caller's time per call and for the whole burst (target: the
// burst never holds the caller for more than 16 ms). The log goes to a scratch
// XDG_CONFIG_HOME, emptied before each burst.

#include <benchmark/benchmark.h>

#include "stream/connection_log.h"

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
constexpr int kBurst = 1000;

fs::path& config_dir() {
    static fs::path dir;
    return dir;
}

fs::path log_file() { return config_dir() / "kelvarin" / "connection.log"; }

std::size_t lines_in(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return static_cast<std::size_t>(
        std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n'));
}

// The writer threads of one burst finish before the next starts, so bursts do not overlap.
void wait_for_lines(std::size_t count) {
    while (lines_in(log_file()) < count) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void BM_AsyncBurst(benchmark::State& state) {
    double worst_ms = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(log_file());
        fs::remove(fs::path(log_file()).replace_extension("log.1"));
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kBurst; ++i) {
            stream::log_conn_event_inner("stream-throughput", "msgs=120 bytes=48211 n=" + std::to_string(i), false);
        }
        const std::chrono::duration<double, std::milli> burst = std::chrono::steady_clock::now() - start;
        worst_ms = std::max(worst_ms, burst.count());

        state.PauseTiming();
        wait_for_lines(kBurst);
        state.ResumeTiming();
    }
    state.counters["per_call"] =
        benchmark::Counter(kBurst, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["worst_burst_ms"] = worst_ms;
}
BENCHMARK(BM_AsyncBurst)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same burst with the hand-over to the writer taken out (the job is dropped): what is left
// is reading the clocks and locks and formatting the line.
void BM_AsyncBurstWithoutWriter(benchmark::State& state) {
    stream::ConnectionLogSeams seams = stream::process_connection_log_seams();
    seams.start_writer = [](std::function<void()>& job) {
        job = nullptr;
        return true;
    };
    for (auto _ : state) {
        for (int i = 0; i < kBurst; ++i) {
            stream::log_conn_event_with(seams, "stream-throughput", "msgs=120 bytes=48211 n=" + std::to_string(i), false);
        }
    }
    state.counters["per_call"] =
        benchmark::Counter(kBurst, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AsyncBurstWithoutWriter)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    std::string pattern = (fs::temp_directory_path() / "kelvarin-log-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return 1;
    config_dir() = pattern;
    ::setenv("XDG_CONFIG_HOME", pattern.c_str(), 1);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(config_dir());
    return 0;
}
