#include "app/process_age.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <ctime>
#include <fstream>
#include <string>

namespace app {

std::optional<unsigned long long> stat_start_ticks(std::string_view stat_line) {
    const auto name_end = stat_line.rfind(')');
    if (name_end == std::string_view::npos) return std::nullopt;
    // After the name: field 3 (state) onwards; the start time is field 22.
    std::string_view rest = stat_line.substr(name_end + 1);
    constexpr int kFieldsToSkip = 22 - 3;
    for (int field = 0; field < kFieldsToSkip; ++field) {
        const auto start = rest.find_first_not_of(' ');
        if (start == std::string_view::npos) return std::nullopt;
        const auto end = rest.find(' ', start);
        if (end == std::string_view::npos) return std::nullopt;
        rest = rest.substr(end);
    }
    const auto start = rest.find_first_not_of(' ');
    if (start == std::string_view::npos) return std::nullopt;
    rest = rest.substr(start);
    const auto end = std::min(rest.find_first_of(" \n"), rest.size());
    unsigned long long ticks = 0;
    const auto [ptr, error] = std::from_chars(rest.data(), rest.data() + end, ticks);
    if (error != std::errc() || ptr != rest.data() + end || end == 0) return std::nullopt;
    return ticks;
}

std::optional<long long> ms_since_exec() {
    std::ifstream file("/proc/self/stat");
    std::string line;
    if (!std::getline(file, line)) return std::nullopt;
    const auto ticks = stat_start_ticks(line);
    const long per_second = sysconf(_SC_CLK_TCK);
    timespec now{};
    if (!ticks || per_second <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return std::nullopt;
    const long long now_ms = static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
    return now_ms - static_cast<long long>(*ticks * 1000 / static_cast<unsigned long long>(per_second));
}

}  // namespace app
