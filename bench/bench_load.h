#pragma once

#include <fstream>
#include <string>

// The machine's load average as /proc/loadavg gives it (1, 5 and 15 minutes), for the record
// beside each figure: the machine the benchmarks run on is shared.
inline std::string load_average() {
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    if (!(file >> one >> five >> fifteen)) return "unknown";
    return one + " " + five + " " + fifteen;
}
