#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sound_test {

using namespace std::string_view_literals;

using Bytes = std::vector<std::uint8_t>;

inline Bytes bytes_of(std::string_view text) { return Bytes(text.begin(), text.end()); }

inline Bytes concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A valid MPEG-1 layer III frame header followed by `size - 4` bytes of `fill`.
inline Bytes mp3_frames(std::size_t size, std::uint8_t fill = 0x55) {
    Bytes data{0xFF, 0xFB, 0x90, 0x64};
    data.resize(size, fill);
    return data;
}

// "RIFF....WAVE" followed by filler up to `size` bytes.
inline Bytes wav_file(std::size_t size, std::uint8_t fill = 0x11) {
    Bytes data = bytes_of("RIFF\x24\x00\x00\x00WAVEfmt "sv);
    data.resize(size, fill);
    return data;
}

// An ID3v2 header declaring `body` bytes of tag, then the tag body of `tag_fill`.
inline Bytes id3_tag(std::size_t body, std::uint8_t tag_fill = 0x20) {
    Bytes data{'I',
               'D',
               '3',
               0x04,
               0x00,
               0x00,
               static_cast<std::uint8_t>((body >> 21) & 0x7F),
               static_cast<std::uint8_t>((body >> 14) & 0x7F),
               static_cast<std::uint8_t>((body >> 7) & 0x7F),
               static_cast<std::uint8_t>(body & 0x7F)};
    data.resize(data.size() + body, tag_fill);
    return data;
}

}  // namespace sound_test
