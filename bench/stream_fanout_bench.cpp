// A recorded stream through the stream event buffer and the delivery to windows: the
// supervisor's appends on this thread, the 32 ms flush task on the async run time, and a
// stand-in UI thread that runs the posted deliveries to a recording "main" window and two
// market views. Reports the append throughput with the stream replayed flat out, and the
// latency from a line's append to the emission of its batch, flat out and paced at one line
// a millisecond with a status line (urgent) every 100 lines.
//
//   kelvarin_bench_stream_fanout [FILE.jsonl]

#include "bench_load.h"
#include "recorded_lines.h"
#include "stand_in_ui_thread.h"
#include "stream/stream_event_buffer.h"
#include "stream/stream_fanout.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr const char* kDefaultStream = "/work/shared/fixtures/exchange/streams/1.200806927.jsonl";
constexpr int kFlatOutPasses = 5;
constexpr int kPacedLines = 3000;
constexpr int kUrgentEvery = 100;

struct Emitted {
    Clock::time_point at;
    std::string payload_json;
};

// Keeps what "main" receives; the market views are served but not kept.
class BenchWindows : public shell::WindowEvents {
public:
    std::vector<std::string> open_window_labels() const override {
        return {"main", "1_200806927:::marketView", "1_999:::marketView"};
    }
    void emit_now(const std::string*, const std::string*, const std::string&, const shell::Json&) override {}
    void emit_json_now(const std::string* target, const std::string*, const std::string&,
                       const std::string& payload_json) override {
        if (*target == "main") emitted.push_back({Clock::now(), payload_json});
    }
    std::vector<Emitted> emitted;
};

struct Line {
    const std::string* text;
    bool urgent;
};

// Each line's latency, in appended order: batches keep the order of the lines.
std::vector<double> latencies_ms(const std::vector<Clock::time_point>& appended, const std::vector<Emitted>& emitted) {
    std::vector<double> latencies;
    latencies.reserve(appended.size());
    for (const auto& batch : emitted) {
        const std::string text = nlohmann::json::parse(batch.payload_json).get<std::string>();
        const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
        for (std::size_t i = 0; i < lines && latencies.size() < appended.size(); ++i) {
            const auto at = appended[latencies.size()];
            latencies.push_back(std::chrono::duration<double, std::milli>(batch.at - at).count());
        }
    }
    return latencies;
}

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(p * static_cast<double>(values.size())))];
}

struct Run {
    double seconds = 0;
    std::size_t bytes = 0;
    std::vector<double> latencies;
    std::vector<double> urgent_latencies;
};

// Appends every line (paced by `gap` when it is not zero) and waits for the last delivery.
Run replay(const std::vector<Line>& lines, std::chrono::microseconds gap) {
    auto windows = std::make_shared<BenchWindows>();
    auto ui = std::make_shared<StandInUiThread>();
    stream::set_stream_fanout_target({
        .windows = windows.get(),
        .post_to_ui = [ui](std::function<void()> task) -> util::Result<util::Unit> {
            ui->post(std::move(task));
            return util::Unit{};
        },
        .log = [](std::string_view, std::string_view) {},
    });

    Run run;
    std::vector<Clock::time_point> appended(lines.size());
    const auto start = Clock::now();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (gap.count() > 0) std::this_thread::sleep_until(start + gap * static_cast<long>(i));
        appended[i] = Clock::now();
        stream::append_stream_line(*lines[i].text, lines[i].urgent);
        run.bytes += lines[i].text->size();
    }
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();

    // The flush task sends the rest within one period.
    std::this_thread::sleep_for(100ms);
    ui->drain();
    stream::set_stream_fanout_target({});
    run.latencies = latencies_ms(appended, windows->emitted);
    for (std::size_t i = 0; i < lines.size() && i < run.latencies.size(); ++i) {
        if (lines[i].urgent) run.urgent_latencies.push_back(run.latencies[i]);
    }
    if (run.latencies.size() != lines.size()) {
        std::fprintf(stderr, "delivered %zu of %zu lines\n", run.latencies.size(), lines.size());
    }
    return run;
}

void report(const char* name, const Run& run) {
    std::printf("%-9s %9zu lines %8.1f MB in %7.3f s  %9.1f MB/s %11.0f lines/s  p50 %6.2f ms  p99 %6.2f ms  max %6.2f ms",
                name, run.latencies.size(), static_cast<double>(run.bytes) / 1e6, run.seconds,
                static_cast<double>(run.bytes) / 1e6 / run.seconds, static_cast<double>(run.latencies.size()) / run.seconds,
                percentile(run.latencies, 0.50), percentile(run.latencies, 0.99), percentile(run.latencies, 1.0));
    if (!run.urgent_latencies.empty()) {
        std::printf("  urgent p99 %5.2f ms max %5.2f ms (%zu)", percentile(run.urgent_latencies, 0.99),
                    percentile(run.urgent_latencies, 1.0), run.urgent_latencies.size());
    }
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    const char* path = argc > 1 ? argv[1] : kDefaultStream;
    const std::vector<std::string> recorded = read_recorded_lines(path);
    if (recorded.empty()) {
        std::fprintf(stderr, "no stream lines in %s\n", path);
        return 1;
    }
    const std::string status = R"({"op":"status","id":7,"statusCode":"SUCCESS","connectionClosed":false})" "\r\n";

    std::vector<Line> flat_out;
    for (int pass = 0; pass < kFlatOutPasses; ++pass) {
        for (const auto& line : recorded) flat_out.push_back({&line, false});
    }
    std::vector<Line> paced;
    for (int i = 0; i < kPacedLines; ++i) {
        const bool urgent = i % kUrgentEvery == kUrgentEvery - 1;
        paced.push_back({urgent ? &status : &recorded[static_cast<std::size_t>(i) % recorded.size()], urgent});
    }

    const std::string load_before = load_average();
    const Run flat = replay(flat_out, std::chrono::microseconds(0));
    const Run steady = replay(paced, std::chrono::microseconds(1000));
    std::printf("stream %s: %zu lines, load %s -> %s\n", path, recorded.size(), load_before.c_str(), load_average().c_str());
    report("flat-out", flat);
    report("paced", steady);
    return 0;
}
