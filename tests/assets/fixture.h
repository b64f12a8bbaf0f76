#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

// The small web build in fixture-dist, compiled into the test executables' asset table.
namespace fixture {

inline const std::filesystem::path kDist = KELVARIN_ASSET_FIXTURE_DIR;

inline std::string bytes_of(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Key ("/" + path relative to the dist folder) -> file bytes.
inline std::map<std::string, std::string> files() {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kDist)) {
        if (entry.is_regular_file())
            files["/" + entry.path().lexically_relative(kDist).generic_string()] = bytes_of(entry.path());
    }
    return files;
}

}  // namespace fixture
