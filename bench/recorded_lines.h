#pragma once

#include <fstream>
#include <string>
#include <vector>

// A recorded stream's lines, each ended with CRLF as the stream sends it; blank lines left out.
inline std::vector<std::string> read_recorded_lines(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line + "\r\n");
    }
    return lines;
}
