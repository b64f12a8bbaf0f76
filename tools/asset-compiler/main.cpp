// asset-compiler --dist DIR --out-cpp FILE.cpp --out-asm FILE.S --out-blob FILE.blob
//
// Compiles the web build output into the executable's asset table: a Brotli blob, the assembly
// that embeds it and the C++ table that indexes it.

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "compile.h"
#include "emit.h"
#include "file_io.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kUsage =
    "usage: asset-compiler --dist DIR --out-cpp FILE.cpp --out-asm FILE.S --out-blob FILE.blob";

struct Options {
    fs::path dist;
    fs::path out_cpp;
    fs::path out_asm;
    fs::path out_blob;
};

// Arguments are read in flag and value pairs, so a value is taken as it stands even when it looks
// like a flag: `--dist --out-cpp x` sets dist to "--out-cpp" and then fails with "missing value
// after x". A flag given twice keeps its last value.
util::Result<Options> parse_options(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; i += 2) {
        const std::string_view flag = argv[i];
        if (i + 1 >= argc) return util::err("missing value after " + std::string(flag));
        fs::path* target = flag == "--dist"       ? &options.dist
                           : flag == "--out-cpp"  ? &options.out_cpp
                           : flag == "--out-asm"  ? &options.out_asm
                           : flag == "--out-blob" ? &options.out_blob
                                                  : nullptr;
        if (target == nullptr) return util::err("unknown argument " + std::string(flag));
        *target = argv[i + 1];
    }
    // An empty path is how a flag that was never given shows up, so `--dist ""` is refused in the
    // same way.
    if (options.dist.empty() || options.out_cpp.empty() || options.out_asm.empty() || options.out_blob.empty())
        return util::err("all four paths are required");
    return options;
}

// Compiles everything before the first write, so a failed compile leaves the output files
// untouched. The writes are chained through `written`: the first failure skips the rest and is the
// one returned.
util::Result<util::Unit> run(const Options& options) {
    auto assets = asset_compiler::compile_dist(options.dist);
    if (!assets) return util::err(assets.error());
    std::error_code error;
    // The generated assembly is given this path, and an absolute one does not depend on the
    // directory the assembler is later run from.
    const fs::path blob = fs::absolute(options.out_blob, error);
    if (error) return util::err("cannot resolve " + options.out_blob.string() + ": " + error.message());
    auto written = asset_compiler::write_file(blob, assets->blob);
    if (written) written = asset_compiler::write_file(options.out_cpp, asset_compiler::generated_source(*assets));
    if (written) written = asset_compiler::write_file(options.out_asm, asset_compiler::generated_assembly(blob));
    if (!written) return written;
    std::printf("asset-compiler: %zu files, %llu bytes raw, %zu bytes compressed\n", assets->entries.size(),
                static_cast<unsigned long long>(assets->raw_bytes), assets->blob.size());
    return util::Unit{};
}

}  // namespace

int main(int argc, char** argv) {
    auto options = parse_options(argc, argv);
    if (!options) {
        // Printing data() with %s works because the view covers a whole string literal, which ends
        // in a null byte.
        std::fprintf(stderr, "asset-compiler: %s\n%s\n", options.error().c_str(), kUsage.data());
        // Exit code 2 means a bad command line; 1, below, means the compile or a write failed.
        return 2;
    }
    auto done = run(*options);
    if (!done) {
        std::fprintf(stderr, "asset-compiler: %s\n", done.error().c_str());
        return 1;
    }
    return 0;
}
