#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace custom_sounds {

struct AudioFormat {
    std::string_view ext;
    std::string_view mime;
};

using Bytes = std::span<const std::uint8_t>;

// The format told by the first bytes (an ID3 tag counts as MP3); none for anything else,
// and for fewer than 12 bytes.
std::optional<AudioFormat> sniff_format(Bytes data);

// The audio without a leading ID3v2 tag and without a trailing 128-byte ID3v1 tag.
Bytes strip_tags(Bytes data);

// What the store keeps of an upload: its format and its audio after the tags are stripped;
// none when the upload is not a sound it keeps. An ID3 tag must be followed by MPEG audio:
// a tag alone, or a tag in front of another container, is refused.
struct SniffedAudio {
    AudioFormat format;
    Bytes audio;
};
std::optional<SniffedAudio> recognise_audio(Bytes data);

// FNV-1a over the bytes with the multiplier 0x1000000001b3, as 16 lower-case hex digits.
std::string content_id(Bytes data);

}  // namespace custom_sounds
