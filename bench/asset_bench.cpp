// The embedded asset table of the real web UI: key lookup (target under 100 ns) and decoding the
// largest script.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "shell/assets.h"

namespace {

// Both benchmarks share this one table, built on the first call and kept until the process ends.
// That first call comes from set-up code ahead of the timed loops, so building the table is never
// timed.
const shell::Assets& assets() {
    static const shell::Assets instance(shell::embedded_asset_table());
    return instance;
}

// Owned copies, as request handlers hold them, so no lookup compares a key with itself.
std::vector<std::string> every_key() {
    std::vector<std::string> keys;
    for (std::string_view key : assets().keys()) keys.emplace_back(key);
    return keys;
}

void BM_AssetLookup(benchmark::State& state) {
    const std::vector<std::string> keys = every_key();
    std::size_t next = 0;
    // One key is looked up per iteration, going round the whole list, so the figure is a mean over
    // the keys.
    for (auto _ : state) {
        benchmark::DoNotOptimize(assets().find(keys[next]));
        // Wrapping by comparison keeps a division out of the timed loop; with 3 keys the index
        // runs 0, 1, 2, 0.
        if (++next == keys.size()) next = 0;
    }
    state.counters["keys"] = static_cast<double>(keys.size());
}
BENCHMARK(BM_AssetLookup);

void BM_DecodeLargestScript(benchmark::State& state) {
    const shell::AssetEntry* largest = nullptr;
    for (std::string_view key : assets().keys()) {
        const shell::AssetEntry* entry = assets().find(key);
        // The null test must come first, as the first script has nothing to be measured against.
        if (key.ends_with(".js") && (largest == nullptr || entry->size > largest->size)) largest = entry;
    }
    if (largest == nullptr) {
        state.SkipWithError("the web UI has no .js asset");
        return;
    }
    for (auto _ : state) {
        auto bytes = assets().read(largest->key);
        if (!bytes) {
            state.SkipWithError(bytes.error().c_str());
            return;
        }
        benchmark::DoNotOptimize(bytes->data());
    }
    // Throughput counts the decoded size, not the compressed one.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * largest->size);
    state.SetLabel(std::string(largest->key) + ", " + std::to_string(largest->compressed_size) + " -> " +
                   std::to_string(largest->size) + " bytes");
}
BENCHMARK(BM_DecodeLargestScript)->Unit(benchmark::kMicrosecond);

}  // namespace
