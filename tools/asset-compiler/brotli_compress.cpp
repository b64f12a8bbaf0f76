/*
 * Compresses one asset into a single Brotli stream in memory, with the encoder mode chosen from
 * the extension in its key. Failures come back as errors that name the key.
 */
#include "brotli_compress.h"

#include <algorithm>
#include <array>

#include <brotli/encode.h>

namespace asset_compiler {
namespace {

constexpr int kQuality = 11;
constexpr int kWindowBits = 22;

constexpr std::array<std::string_view, 9> kTextExtensions{"html", "js", "mjs", "css", "svg", "json", "txt", "xml", "map"};
constexpr std::array<std::string_view, 4> kFontExtensions{"woff", "woff2", "ttf", "otf"};

BrotliEncoderMode mode_for(std::string_view key) {
    // The last dot counts: "/assets/0a1b2c3d.js" gives "js". A key without a dot gives an empty
    // extension, which is in neither list and so ends in the generic mode. The comparison is
    // case-sensitive.
    const std::size_t dot = key.find_last_of('.');
    const std::string_view extension = dot == std::string_view::npos ? std::string_view{} : key.substr(dot + 1);
    const auto listed = [&](const auto& list) { return std::find(list.begin(), list.end(), extension) != list.end(); };
    if (listed(kTextExtensions)) return BROTLI_MODE_TEXT;
    if (listed(kFontExtensions)) return BROTLI_MODE_FONT;
    return BROTLI_MODE_GENERIC;
}

}  // namespace

util::Result<std::string> compress_asset(std::string_view key, std::string_view bytes) {
    // The encoder's upper bound for the output; it is 0 when the bound does not fit in size_t.
    std::size_t size = BrotliEncoderMaxCompressedSize(bytes.size());
    if (size == 0) return util::err("too large to compress: " + std::string(key));
    std::string compressed(size, '\0');
    // `size` goes in as the buffer's capacity and comes out as the number of bytes written.
    if (!BrotliEncoderCompress(kQuality, kWindowBits, mode_for(key), bytes.size(),
                               reinterpret_cast<const std::uint8_t*>(bytes.data()), &size,
                               reinterpret_cast<std::uint8_t*>(compressed.data())))
        return util::err("Brotli compression failed: " + std::string(key));
    // Cuts off the unused tail, which would otherwise end up in the blob.
    compressed.resize(size);
    return compressed;
}

}  // namespace asset_compiler
