// A recorded stream's lines, each with CRLF as the stream sends it, through passes taken in
// turn on one core so that a change of load weighs on all alike:
//   line handler   the supervisor's line handler with a counting sink, the arrival instant
//                  read and the lines settled into GLOBAL once every 8 KiB of lines, as the
//                  supervisor does once a socket read
//   classifier     the handler's classification alone, without its clocks, counters and lock
//   reader path    the stream reader's part: the bytes copied into its read buffer a read
//                  at a time (the arrival instant read with each) and cut into lines handed
//                  over where they lie, the handler, the stage that gathers a read's lines,
//                  and the stream event buffer with its 32 ms flush task running; batches go
//                  to a stand-in UI thread that delivers them to "main" and hands their
//                  buffers back, as the application does
//   and, as floors, simdjson over the same bytes: on-demand reading "op" and "clk" (the
//   floor), on-demand walking every top-level member, and a DOM parse. The floor also runs in
//   a program of its own (kelvarin_bench_stream_lines_floor, beside this one) once a try, whose
//   speed does not move with this binary's layout; the handler is judged against both.
// Then the UI thread's part of a batch: the same bytes in full-size batches written as the one
// JSON string literal each window is sent and put into the page's dispatch script, beside its
// floor, the batches copied.
// Each pass's time is the thread's CPU time, so time spent waiting for a core on a loaded
// machine does not count; the best and the median of TRIES are reported. The stand-in UI
// thread is drained after each pass, so its lag never runs beside the next.
//   kelvarin_bench_stream_lines [FILE] [ROUNDS] [TRIES] [PASS]
// PASS, a pass's name, runs that pass alone (to profile it); the ratios then print nothing.

#include "bench_load.h"
#include "on_demand_floor.h"
#include "recorded_lines.h"
#include "shell/bridge_script.h"
#include "stand_in_ui_thread.h"
#include "stream/connection_supervisor.h"
#include "stream/json_string.h"
#include "stream/line_facts.h"
#include "stream/line_handler.h"
#include "stream/line_splitter.h"
#include "stream/stream_event_buffer.h"
#include "stream/stream_fanout.h"
#include "stream/stream_line_stage.h"

#include <simdjson.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr const char* kDefaultStream = "/work/shared/fixtures/exchange/streams/1.181223995.jsonl";

// The floor program beside this benchmark's own executable.
std::string floor_program() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    const auto program = self.parent_path() / "kelvarin_bench_stream_lines_floor";
    return std::filesystem::exists(program, error) ? program.string() : std::string{};
}

// The floor program's time for `rounds` passes over the file, or nothing where it failed.
std::optional<double> floor_apart_seconds(const std::string& program, const char* path, int rounds) {
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string rounds_text = std::to_string(rounds);
    char* const args[] = {const_cast<char*>(program.c_str()), const_cast<char*>(path),
                          const_cast<char*>(rounds_text.c_str()), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string output;
    char chunk[256];
    for (ssize_t got; spawned == 0 && (got = read(out[0], chunk, sizeof chunk)) > 0;) output.append(chunk, static_cast<std::size_t>(got));
    close(out[0]);
    if (spawned != 0) return std::nullopt;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    double seconds = 0;
    std::size_t unread = 0;
    if (std::sscanf(output.c_str(), "%lf %zu", &seconds, &unread) != 2 || seconds <= 0 || unread != 0) return std::nullopt;
    return seconds;
}

// "main" alone, taking every batch and keeping none.
class NoWindows : public shell::WindowEvents {
public:
    std::vector<std::string> open_window_labels() const override { return {"main"}; }
    void emit_now(const std::string*, const std::string*, const std::string&, const shell::Json&) override {}
    void emit_json_now(const std::string*, const std::string*, const std::string&, const std::string&) override {}
};

struct Pass {
    const char* name;
    std::function<void()> run;
    std::vector<double> seconds;
};

}  // namespace

int main(int argc, char** argv) {
    const char* path = argc > 1 ? argv[1] : kDefaultStream;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 4;
    const int tries = argc > 3 ? std::atoi(argv[3]) : 25;
    const auto lines = read_recorded_lines(path);
    if (lines.empty()) {
        std::fprintf(stderr, "no lines in %s\n", path);
        return 1;
    }
    std::size_t bytes = 0;
    for (const auto& line : lines) bytes += line.size();
    const std::string load_before = load_average();

    std::size_t passed = 0;
    stream::SupervisorSeams seams;
    seams.clock = stream::system_supervisor_clock();
    seams.log = [](std::string_view, std::string_view) {};
    seams.emit = [](std::string, nlohmann::json) {};
    seams.sink = [&passed](std::string_view, bool, stream::MonoInstant) { ++passed; };
    seams.shutting_down = [] { return false; };
    stream::StreamLineHandler handler(seams);
    stream::LineClassifier classifier;
    stream::SupervisorSeams reader_seams = seams;
    stream::StreamLineStage stage(stream::append_stream_line);
    reader_seams.sink = [&stage](std::string_view line, bool urgent, stream::MonoInstant arrived_at) {
        stage.add(line, urgent, arrived_at);
    };
    stream::StreamLineHandler reader_handler(reader_seams);
    NoWindows windows;
    StandInUiThread ui;
    stream::set_stream_fanout_target({
        .windows = &windows,
        .post_to_ui = [&ui](std::function<void()> task) -> util::Result<util::Unit> {
            ui.post(std::move(task));
            return util::Unit{};
        },
        .log = [](std::string_view, std::string_view) {},
    });

    // Each line in a buffer of its own with the parser's padding to spare.
    std::vector<std::string> delivered;
    for (const auto& line : lines) {
        std::string& copy = delivered.emplace_back();
        copy.reserve(line.size() + simdjson::SIMDJSON_PADDING);
        copy = line;
    }
    std::string received;
    for (const auto& line : lines) received += line;
    stream::LineSplitter splitter;
    std::vector<simdjson::padded_string> padded;
    for (const auto& line : lines) padded.emplace_back(line);
    // The stream as the buffer cuts it at full size, for the UI thread's part.
    std::vector<std::string_view> batches;
    for (std::size_t at = 0; at < received.size(); at += stream::kStreamBufferBytes) {
        batches.push_back(std::string_view(received).substr(at, stream::kStreamBufferBytes));
    }
    std::string escaped;
    std::string copied;
    const std::string main_label = "main";
    simdjson::ondemand::parser on_demand;
    simdjson::dom::parser dom;
    std::size_t sink = 0;
    std::size_t bad = 0;

    std::vector<Pass> passes = {
        {"line handler", [&] {
             std::size_t unread = 0;
             stream::MonoInstant arrived_at;
             for (auto& line : delivered) {
                 if (line.size() > unread) {
                     handler.settle();
                     arrived_at = seams.clock.now();
                     unread = stream::LineSplitter::kReadBytes;
                 }
                 unread -= std::min(unread, line.size());
                 handler.handle(simdjson::padded_string_view(line), arrived_at);
             }
             handler.settle();
         }, {}},
        {"classifier", [&] {
             for (auto& line : delivered) sink += classifier.classify(simdjson::padded_string_view(line)).pass_on;
         }, {}},
        {"reader path", [&] {
             stream::MonoInstant arrived_at;
             for (std::size_t fed = 0;;) {
                 while (const auto line = splitter.next_line()) reader_handler.handle(*line, arrived_at);
                 reader_handler.settle();
                 stage.hand_over();
                 if (fed == received.size()) break;
                 const auto room = splitter.read_room();
                 const std::size_t read = std::min(room.size(), received.size() - fed);
                 std::memcpy(room.data(), received.data() + fed, read);
                 fed += read;
                 splitter.received(read);
                 arrived_at = reader_seams.clock.now();
             }
         }, {}},
        {"floor: on-demand op+clk", [&] { sink += read_op_and_clk(on_demand, padded, bad); }, {}},
        {"on-demand, all top level", [&] {
             for (auto& line : padded) {
                 simdjson::ondemand::document document;
                 simdjson::ondemand::object object;
                 if (on_demand.iterate(line).get(document) || document.get_object().get(object)) {
                     ++bad;
                     continue;
                 }
                 for (auto field : object) {
                     std::string_view key;
                     if (field.unescaped_key().get(key)) {
                         ++bad;
                         break;
                     }
                     if (key == "op" || key == "clk") {
                         std::string_view text;
                         if (!field.value().get_string().get(text)) sink += text.size();
                     } else if (key == "pt") {
                         std::int64_t number = 0;
                         if (!field.value().get_int64().get(number)) sink += number & 1;
                     }
                 }
             }
         }, {}},
        {"DOM parse", [&] { for (const auto& line : padded) sink += dom.parse(line).is_object(); }, {}},
        {"batch as dispatch script", [&] {
             for (const auto batch : batches) {
                 stream::json_string_into(batch, escaped);
                 sink += shell::event_dispatch_script("stream-data", &main_label, nullptr, escaped).size();
             }
         }, {}},
        {"floor: batch copied", [&] {
             for (const auto batch : batches) {
                 copied.assign(batch);
                 sink += copied.size();
             }
         }, {}},
    };

    if (argc > 4) {
        const auto alone = std::find_if(passes.begin(), passes.end(), [&](const Pass& pass) { return pass.name == std::string_view(argv[4]); });
        if (alone == passes.end()) {
            std::fprintf(stderr, "no pass named %s\n", argv[4]);
            return 1;
        }
        for (int round = 0; round < rounds * tries; ++round) alone->run();
        ui.drain();
        stream::set_stream_fanout_target({});
        return 0;
    }
    const std::string apart_program = floor_program();
    std::vector<double> apart_seconds;
    for (auto& pass : passes) pass.run();  // warm-up
    for (int attempt = 0; attempt < tries; ++attempt) {
        if (!apart_program.empty()) {
            if (const auto seconds = floor_apart_seconds(apart_program, path, rounds)) apart_seconds.push_back(*seconds);
        }
        for (auto& pass : passes) {
            const double started = thread_seconds();
            for (int round = 0; round < rounds; ++round) pass.run();
            pass.seconds.push_back(thread_seconds() - started);
            // The stand-in UI thread's batches still queued would run beside the next pass.
            ui.drain();
        }
    }
    ui.drain();
    stream::set_stream_fanout_target({});

    const auto best = [](const Pass& pass) { return *std::min_element(pass.seconds.begin(), pass.seconds.end()); };
    const auto median = [](Pass pass) {
        std::sort(pass.seconds.begin(), pass.seconds.end());
        return pass.seconds[pass.seconds.size() / 2];
    };
    const double volume = static_cast<double>(bytes) * rounds;
    const Pass& handler_pass = passes[0];
    const Pass& reader_pass = passes[2];
    const Pass& floor = passes[3];
    const Pass& escape_pass = passes[passes.size() - 2];
    const Pass& copy_floor = passes[passes.size() - 1];
    std::printf("file %s: %zu lines, %zu bytes, %d rounds x %d tries, load %s -> %s, bad %zu\n", path, lines.size(),
                bytes, rounds, tries, load_before.c_str(), load_average().c_str(), bad);
    std::printf("%-26s %9s %9s %10s %14s %14s\n", "pass (thread CPU time)", "best MB/s", "med MB/s", "M lines/s",
                "best / floor", "best / handler");
    for (const auto& pass : passes) {
        std::printf("%-26s %9.0f %9.0f %10.2f %14.2f %14.2f\n", pass.name, volume / best(pass) / 1e6,
                    volume / median(pass) / 1e6, static_cast<double>(lines.size()) * rounds / best(pass) / 1e6,
                    best(floor) / best(pass), best(handler_pass) / best(pass));
    }
    if (!apart_seconds.empty()) {
        const Pass apart{"floor apart: own binary", {}, apart_seconds};
        std::printf("%-26s %9.0f %9.0f %10.2f %14.2f %14.2f\n", apart.name, volume / best(apart) / 1e6,
                    volume / median(apart) / 1e6, static_cast<double>(lines.size()) * rounds / best(apart) / 1e6,
                    best(floor) / best(apart), best(handler_pass) / best(apart));
        std::printf("median ratio: handler / floor apart %.2f\n", median(apart) / median(handler_pass));
    } else {
        std::printf("floor apart: kelvarin_bench_stream_lines_floor not found beside this benchmark or failed\n");
    }
    std::printf("median ratios: handler / floor %.2f, reader path / handler %.2f (%zu lines passed on)\n",
                median(floor) / median(handler_pass), median(handler_pass) / median(reader_pass), passed);
    std::printf("batch as dispatch script / batch copied, medians: %.3f (%zu batches of up to %zu bytes)\n",
                median(copy_floor) / median(escape_pass), batches.size(), stream::kStreamBufferBytes);
    return sink == 42 ? 1 : 0;
}
