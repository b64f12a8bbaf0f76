// The command dispatcher's decoding and the event gate's target test, the two checks every
// stream-side command and status event passes.
#include "core/command_args.h"
#include "app/command_table.h"
#include "core/event_gate.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

const core::CommandSpec& spec_of(std::string_view name) {
    const auto table = app::command_table();
    return *std::find_if(table.begin(), table.end(), [&](const auto& spec) { return spec.name == name; });
}

// A main window registering the most markets a subscription takes.
void BM_DecodeRegisterWindowMarkets(benchmark::State& state) {
    shell::Json ids = shell::Json::array();
    for (int i = 0; i < 50; ++i) ids.push_back("1." + std::to_string(200806927 + i));
    const shell::Json args = {{"windowLabel", "main"}, {"marketIds", ids},  {"appKey", "k3yK3yK3y"},
                              {"ssoid", std::string(44, 's')}, {"streamUrl", "stream-api.betfair.com"},
                              {"streamPort", "443"},   {"shouldPrint", false}};
    for (auto _ : state) {
        const auto& spec = spec_of("register_window_markets");
        benchmark::DoNotOptimize(core::decode_args(spec.name, args, spec.args));
    }
}
BENCHMARK(BM_DecodeRegisterWindowMarkets);

class TwentyWindows : public shell::WindowEvents {
public:
    TwentyWindows() {
        for (int i = 0; i < 19; ++i) labels_.push_back("1_" + std::to_string(100 + i) + ":::marketCharts");
        labels_.push_back("1_999:::marketView");
    }
    std::vector<std::string> open_window_labels() const override { return labels_; }
    void emit_now(const std::string*, const std::string*, const std::string&, const shell::Json&) override {}

private:
    std::vector<std::string> labels_;
};

// Worst case: only the last of 20 windows takes stream batches.
void BM_HasSafeEmitTargets20Windows(benchmark::State& state) {
    const TwentyWindows windows;
    for (auto _ : state) benchmark::DoNotOptimize(core::has_safe_emit_targets(windows, "stream-data"));
}
BENCHMARK(BM_HasSafeEmitTargets20Windows);

}  // namespace
