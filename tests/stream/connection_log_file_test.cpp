/*
 * Exercises the connection log's file layer on real files: appending a line, and moving
 * connection.log to connection.log.1 once it has grown past the limit. The size is judged before
 * the append, so the line that finds the file too large becomes the first of a new one. The tests
 * try sizes around the limit, delete the folder between two writes, and race eight threads before
 * accounting for every line across both files.
 */
#include "stream/connection_log.h"
#include "stream/connection_log_file.h"
#include "stream/scratch_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <thread>

namespace {

namespace fs = std::filesystem;
using stream_test::read_lines;
using stream_test::read_text;
using stream_test::ScratchDir;

// The parent folder is made first, because the stream would otherwise fail to open without
// reporting it.
void write_file(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Selects the entry point: write_connection_log_line takes a finished line, while
// append_connection_log_line_with puts the time in front itself.
enum class Writer { Thread, DirectAppend };

TEST(ConnectionLogFile, RotatesOnlyAboveTheLimit) {
    // A file of exactly 524,288 bytes still takes the line, and one byte more makes it rotate.
    // Size 0 stands for no log file at all, with only the older connection.log.1 present.
    const struct {
        Writer writer;
        std::size_t existing;
        bool rotates;
    } cases[] = {
        {Writer::Thread, 0, false},
        {Writer::Thread, 524'287, false},
        {Writer::Thread, 524'288, false},
        {Writer::Thread, 524'289, true},
        {Writer::Thread, 600'000, true},
        {Writer::DirectAppend, 524'288, false},
        {Writer::DirectAppend, 524'289, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.existing) + (c.writer == Writer::Thread ? " thread" : " direct"));
        ScratchDir dir;
        const fs::path log = dir.root() / "kelvarin" / "connection.log";
        const fs::path previous = dir.root() / "kelvarin" / "connection.log.1";
        const std::string existing(c.existing, 'a');
        if (c.existing > 0) write_file(log, existing);
        // Rotation must replace this older file, and without rotation it must stay as it is.
        write_file(previous, "older history\n");

        std::string line;
        if (c.writer == Writer::Thread) {
            line = "1 event=connected app=focused sinceLastMsg=n/a attempts=0 \n";
            stream::write_connection_log_line(log, line);
        } else {
            stream::ConnectionLogSeams seams = stream::process_connection_log_seams();
            seams.config_dir = [&dir]() -> std::optional<fs::path> { return dir.root(); };
            // Seven seconds after the epoch appear in the line as 7000 milliseconds.
            seams.wall_clock = [] { return std::chrono::system_clock::time_point{std::chrono::seconds(7)}; };
            stream::append_connection_log_line_with(seams, "event=panic");
            line = "7000 event=panic\n";
        }

        if (c.rotates) {
            EXPECT_EQ(fs::file_size(previous), c.existing);
            EXPECT_EQ(read_text(log), line);
        } else {
            EXPECT_EQ(read_text(previous), "older history\n");
            EXPECT_EQ(read_text(log), existing + line);
        }
    }
}

TEST(ConnectionLogFile, AFolderRemovedMeanwhileIsCreatedAgain) {
    ScratchDir dir;
    const fs::path log = dir.root() / "kelvarin" / "connection.log";
    stream::write_connection_log_line(log, "first\n");
    ASSERT_EQ(read_text(log), "first\n");
    // The log goes with its folder, so the second write has to create both again and the first
    // line is gone for good.
    fs::remove_all(dir.root() / "kelvarin");
    stream::write_connection_log_line(log, "second\n");
    EXPECT_EQ(read_text(log), "second\n");
}

// 80 bytes each: "t<thread> n<index> " padded with dots, then the line feed.
std::string numbered_line(int thread, int index) {
    std::string line = "t" + std::to_string(thread) + " n" + std::to_string(index) + " ";
    // resize would also cut a longer prefix, but the longest one used here, "t7 n999 ", has only 8
    // characters.
    line.resize(79, '.');
    return line + "\n";
}

TEST(ConnectionLogFile, ConcurrentWritersNeitherInterleaveNorRotateTwice) {
    constexpr int kThreads = 8;
    constexpr int kLinesEach = 1000;
    constexpr std::size_t kLineBytes = 80;
    // 640,000 bytes in all: the limit is crossed once, and both files together keep everything.
    static_assert(kThreads * kLinesEach * kLineBytes > stream::kConnectionLogRotateAboveBytes);
    // Staying below 1,048,576 bytes leaves no room for a second rotation, which would overwrite
    // connection.log.1 and lose lines.
    static_assert(kThreads * kLinesEach * kLineBytes < 2 * stream::kConnectionLogRotateAboveBytes);

    ScratchDir dir;
    const fs::path log = dir.root() / "kelvarin" / "connection.log";
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&log, t] {
            for (int i = 0; i < kLinesEach; ++i) stream::write_connection_log_line(log, numbered_line(t, i));
        });
    }
    for (auto& thread : threads) thread.join();

    const fs::path previous = dir.root() / "kelvarin" / "connection.log.1";
    ASSERT_TRUE(fs::exists(previous));
    // Rotated at the first line that found the file over the limit, not later.
    EXPECT_GT(fs::file_size(previous), stream::kConnectionLogRotateAboveBytes);
    // With 80-byte lines the file first passes 524,288 at 6,554 lines, or 524,320 bytes, and the
    // next writer must rotate it.
    EXPECT_LE(fs::file_size(previous), stream::kConnectionLogRotateAboveBytes + kLineBytes);

    // A thread not seen before starts at 0 through operator[], so its first line must carry index
    // 0.
    std::map<int, int> next_index;
    std::size_t total = 0;
    // The rotated file holds the older lines and has to be read first, or the index check would
    // fail.
    for (const fs::path& file : {previous, log}) {
        for (const std::string& line : read_lines(file)) {
            ++total;
            int thread = -1;
            int index = -1;
            ASSERT_EQ(std::sscanf(line.c_str(), "t%d n%d ", &thread, &index), 2) << line;
            // sscanf ignores the padding, so the line is rebuilt from its numbers to catch foreign
            // bytes there too.
            ASSERT_EQ(line + "\n", numbered_line(thread, index));
            // Each thread's lines in its own order, none missing.
            ASSERT_EQ(index, next_index[thread]++) << line;
        }
    }
    EXPECT_EQ(total, static_cast<std::size_t>(kThreads * kLinesEach));
}

}  // namespace
