// One write of a 1 MB value to the shared key-value store: the store's own cost (serialise the
// whole map, write, fsync, rename) and, through the dispatcher as the main window calls
// `app_kv_set`, how long the UI thread is held (the file work runs on the async run time; what
// is left is the dispatcher's copy of the arguments) against the time until the answer is back. The store lives in a scratch
// folder, removed at the end.

#include <benchmark/benchmark.h>

#include "app/dispatcher.h"
#include "shell/ui_thread.h"
#include "storage/shared_kv.h"

#include <glib.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// About 1 MB, shaped like the team-logo cache: a thousand entries of encoded image text.
nlohmann::json one_megabyte() {
    nlohmann::json value = nlohmann::json::object();
    for (int i = 0; i < 1000; ++i) value["team-" + std::to_string(i)] = std::string(1000, static_cast<char>('A' + i % 26));
    return value;
}

fs::path& scratch() {
    static fs::path dir;
    return dir;
}

void BM_SharedKvSet1MB(benchmark::State& state) {
    storage::SharedKv store(scratch() / "direct");
    const auto value = one_megabyte();
    for (auto _ : state) {
        auto written = store.set("kelvarin:logos-cache:v1", value);
        if (!written) state.SkipWithError(written.error().c_str());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(fs::file_size(scratch() / "direct" / storage::kStoreFileName)));
}
BENCHMARK(BM_SharedKvSet1MB)->Unit(benchmark::kMillisecond)->UseRealTime();

class MainOnly : public shell::WindowEvents {
public:
    std::vector<std::string> open_window_labels() const override { return {"main"}; }
    void emit_now(const std::string*, const std::string*, const std::string&, const shell::Json&) override {}
};

// The iteration time is the UI thread's hold only; the full round trip is a counter.
void BM_AppKvSet1MBFromMainWindow(benchmark::State& state) {
    shell::adopt_ui_thread();
    storage::shared_kv().reopen(scratch() / "command");
    MainOnly windows;
    const shell::Json args = {{"key", "kelvarin:logos-cache:v1"}, {"value", one_megabyte()}};
    double answered_ms = 0;
    for (auto _ : state) {
        bool answered = false;
        shell::Reply reply([&](shell::ReplyKind, std::string) { answered = true; });
        const shell::Invocation call{"main", "app_kv_set", args, std::nullopt};
        const auto start = Clock::now();
        app::dispatch_command(windows, call, reply);
        const auto returned = Clock::now();
        while (!answered) g_main_context_iteration(nullptr, TRUE);
        answered_ms += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        state.SetIterationTime(std::chrono::duration<double>(returned - start).count());
    }
    state.counters["answered_ms"] = answered_ms / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AppKvSet1MBFromMainWindow)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    std::string pattern = (fs::temp_directory_path() / "kelvarin-kv-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return 1;
    scratch() = pattern;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    fs::remove_all(scratch(), ignored);
    return 0;
}
