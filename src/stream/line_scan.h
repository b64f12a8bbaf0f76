#pragma once

#include <simdjson.h>

#include <cstddef>
#include <vector>

namespace stream {

// Where a line's top-level nested values (its arrays and objects inside the outer object) end,
// found without parsing them: a reader of the top-level members jumps over them, since the
// market and order changes are the bulk of a line and none of their members is read.
struct LineScan {
    // UTF-8 valid, every string closed and free of control characters, brackets balanced (of
    // either kind, as a parser that skips values counts them). What lies inside a nested value
    // is checked no further.
    bool sound = false;
    // The offset of each top-level nested value's closing bracket, in order.
    std::vector<std::size_t> nested_ends;
};

// Scans `line`, which must have the parser's padding readable after it, into `scan`, with the
// widest build of the scan this processor runs.
void scan_line(simdjson::padded_string_view line, LineScan& scan);

// The scan's builds, each for an instruction set; all give the same answer. Only a build that
// runs here may be asked for.
enum class LineScanBuild { Sse2, Avx2, Avx512 };
bool line_scan_build_runs_here(LineScanBuild build);
void scan_line_with(LineScanBuild build, simdjson::padded_string_view line, LineScan& scan);

}  // namespace stream
