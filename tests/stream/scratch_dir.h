/*
 * Gives tests a folder of their own that goes away with the object, and reads files back as one
 * text or as lines. The readers take any path, and a file that can't be opened reads as empty.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <stdlib.h>

namespace stream_test {

// A fresh folder under the system's temporary folder, removed afterwards.
class ScratchDir {
public:
    ScratchDir() {
        // mkdtemp replaces the six X characters in place, so it needs a writable string that ends
        // in them.
        std::string pattern = (std::filesystem::temp_directory_path() / "kelvarin-stream-XXXXXX").string();
        // Throwing here means the destructor never runs, so nothing is removed for a folder that
        // was not made.
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        root_ = pattern;
    }
    ~ScratchDir() {
        // With an error code remove_all reports a failure instead of throwing one, which would end
        // the program from a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    // A copy would remove the same folder a second time, while the other object still uses it.
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

inline std::string read_text(const std::filesystem::path& path) {
    // Binary mode keeps carriage returns and line feeds as they are in the file on any platform.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file's lines without their line feeds; a last line without one is kept as it is.
inline std::vector<std::string> read_lines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    const std::string text = read_text(path);
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        // A text that ends in a line feed stops the loop here and adds no empty last line, while
        // an empty line in between is kept: \"a\\n\\nb\" gives \"a\", \"\" and \"b\".
        start = end + 1;
    }
    return lines;
}

}  // namespace stream_test
