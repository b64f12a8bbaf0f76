// Replays a recorded stream through the supervisor's line handler as fast as it goes, on one
// core, and the same bytes through a plain simdjson parse for comparison.
//   kelvarin_bench_stream_lines [FILE] [ROUNDS]

#include "stream/connection_supervisor.h"
#include "stream/global_state.h"
#include "stream/line_handler.h"

#include <simdjson.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<std::string> read_lines(const char* path) {
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line + "\r\n");
    return lines;
}

template <class Body>
double seconds_for(Body body) {
    const auto start = std::chrono::steady_clock::now();
    body();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    const char* path = argc > 1 ? argv[1] : "/work/shared/fixtures/exchange/streams/1.181223995.jsonl";
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 20;
    const auto lines = read_lines(path);
    if (lines.empty()) {
        std::fprintf(stderr, "no lines in %s\n", path);
        return 1;
    }
    std::size_t bytes = 0;
    for (const auto& line : lines) bytes += line.size();

    std::size_t passed = 0;
    stream::SupervisorSeams seams;
    seams.clock = stream::system_supervisor_clock();
    seams.log = [](std::string_view, std::string_view) {};
    seams.emit = [](std::string, nlohmann::json) {};
    seams.sink = [&passed](std::string_view, bool) { ++passed; };
    seams.shutting_down = [] { return false; };
    stream::StreamLineHandler handler(seams);

    // Each line with the parser's padding to spare, as the stream reader hands it over.
    std::vector<std::string> delivered;
    for (const auto& line : lines) {
        std::string& copy = delivered.emplace_back();
        copy.reserve(line.size() + simdjson::SIMDJSON_PADDING);
        copy = line;
    }
    const double handler_seconds = seconds_for([&] {
        for (int round = 0; round < rounds; ++round)
            for (auto& line : delivered) handler.handle(line);
    });

    simdjson::dom::parser parser;
    std::size_t objects = 0;
    std::vector<simdjson::padded_string> padded;
    for (const auto& line : lines) padded.emplace_back(line);
    const double parse_seconds = seconds_for([&] {
        for (int round = 0; round < rounds; ++round)
            for (const auto& line : padded) objects += parser.parse(line).is_object();
    });

    const double total_bytes = static_cast<double>(bytes) * rounds;
    const double total_lines = static_cast<double>(lines.size()) * rounds;
    const double handler_mb = total_bytes / handler_seconds / 1e6;
    const double parse_mb = total_bytes / parse_seconds / 1e6;
    std::printf("file %s: %zu lines, %zu bytes, %d rounds\n", path, lines.size(), bytes, rounds);
    std::printf("line handler:  %8.0f MB/s  %10.0f lines/s  (%zu passed on)\n", handler_mb,
                total_lines / handler_seconds, passed);
    std::printf("simdjson parse: %7.0f MB/s  %10.0f lines/s  (%zu objects)\n", parse_mb, total_lines / parse_seconds,
                objects);
    std::printf("handler / parse: %.2f\n", handler_mb / parse_mb);
    return 0;
}
