// The line handler's floor in a program of its own, for the lines benchmark to run in turn with
// its passes: the same code built into the benchmark runs faster or slower by up to a quarter
// with the layout of the code around it, which moves with every change to the handler.
//   kelvarin_bench_stream_lines_floor FILE ROUNDS
// Prints the thread CPU time of ROUNDS passes over the file's lines, after one pass to warm up.

#include "on_demand_floor.h"
#include "recorded_lines.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FILE ROUNDS\n", argv[0]);
        return 2;
    }
    const int rounds = std::atoi(argv[2]);
    std::vector<simdjson::padded_string> lines;
    for (const auto& line : read_recorded_lines(argv[1])) lines.emplace_back(line);
    if (lines.empty() || rounds < 1) {
        std::fprintf(stderr, "no lines in %s\n", argv[1]);
        return 1;
    }
    simdjson::ondemand::parser parser;
    std::size_t bad = 0;
    std::size_t sink = read_op_and_clk(parser, lines, bad);
    const double started = thread_seconds();
    for (int round = 0; round < rounds; ++round) sink += read_op_and_clk(parser, lines, bad);
    std::printf("%.9f %zu %zu\n", thread_seconds() - started, bad, sink);
    return 0;
}
