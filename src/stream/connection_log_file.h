#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace stream {

// A log larger than this is renamed to "<name>.log.1" before the next line; one of exactly
// this size is not.
inline constexpr std::uintmax_t kConnectionLogRotateAboveBytes = 524'288;

// Creates the missing folders, rotates an oversized log, then appends `line` with one write on
// a file opened for appending. Takes no lock and keeps nothing open; every failure is ignored.
void rotate_and_append(const std::filesystem::path& path, std::string_view line);

}  // namespace stream
