#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace fake_exchange {

int64_t wall_ms();
// "2016-07-30T17:04:40.000Z", the exchange's date format.
std::string iso_time(int64_t epoch_ms);
// Milliseconds since the epoch of a UTC time written "2016-07-30T17:04:40Z" or with milliseconds.
std::optional<int64_t> parse_iso_time(const std::string& text);
// "Tue, 14 Nov 2023 22:13:20 GMT", the HTTP Date header's format.
std::string http_date(int64_t epoch_ms);

}  // namespace fake_exchange
