#pragma once

#include <simdjson.h>

#include <cstddef>
#include <ctime>
#include <string_view>
#include <vector>

// The floor of the line handler: simdjson on-demand reading "op" and "clk" of every line.
// `bad` counts lines it could not read.
inline std::size_t read_op_and_clk(simdjson::ondemand::parser& parser, std::vector<simdjson::padded_string>& lines,
                                   std::size_t& bad) {
    std::size_t sink = 0;
    for (auto& line : lines) {
        simdjson::ondemand::document document;
        if (parser.iterate(line).get(document)) {
            ++bad;
            continue;
        }
        std::string_view op, clk;
        if (document["op"].get_string().get(op)) ++bad;
        // "clk": null in some recordings.
        if (auto error = document["clk"].get_string().get(clk); error && error != simdjson::INCORRECT_TYPE) ++bad;
        sink += op.size() + clk.size();
    }
    return sink;
}

inline double thread_seconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
