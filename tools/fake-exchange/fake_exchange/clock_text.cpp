/*
 * Converts between epoch milliseconds and the UTC texts used in JSON and HTTP headers. Both
 * directions work in UTC, so the machine's time zone has no effect.
 */
#include "fake_exchange/clock_text.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace fake_exchange {

// This is the system clock, which can be set back or forward, so it suits dates and not the
// measuring of intervals.
int64_t wall_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Expects a time from 1970 on; 1500 gives "1970-01-01T00:00:01.500Z".
std::string iso_time(int64_t epoch_ms) {
    const std::time_t seconds = static_cast<std::time_t>(epoch_ms / 1000);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(epoch_ms % 1000));
    return text;
}

std::optional<int64_t> parse_iso_time(const std::string& text) {
    std::tm tm{};
    int millis = 0;
    int used = 0;
    // %n is not counted among the six conversions; it stores where the seconds end, so the rest
    // can be checked by hand.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour,
                    &tm.tm_min, &tm.tm_sec, &used) != 6)
        return std::nullopt;
    const char* rest = text.c_str() + used;
    if (*rest == '.') {
        int digits = 0;
        // Digits past the third are dropped and missing ones count as zeros: ".5" becomes 500 and
        // ".1239" becomes 123.
        for (++rest; *rest >= '0' && *rest <= '9'; ++rest, ++digits)
            if (digits < 3) millis = millis * 10 + (*rest - '0');
        for (; digits < 3; ++digits) millis *= 10;
    }
    // The text must end right after the Z, so offsets such as "+01:00" are rejected.
    if (*rest != 'Z' || rest[1] != '\0') return std::nullopt;
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    return static_cast<int64_t>(timegm(&tm)) * 1000 + millis;
}

std::string http_date(int64_t epoch_ms) {
    // Fixed English names keep the header independent of the locale.
    static constexpr const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t seconds = static_cast<std::time_t>(epoch_ms / 1000);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", days[tm.tm_wday], tm.tm_mday,
                  months[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return text;
}

}  // namespace fake_exchange
