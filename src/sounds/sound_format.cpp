/*
 * Recognises uploaded audio by its leading bytes, cuts ID3 tags off it and derives a hex id from
 * bytes. recognise_audio sniffs the whole upload first and strips it afterwards, since the leading
 * tag is itself one of the signs of an MP3. The results are views into the caller's buffer, which
 * must outlive them.
 */
#include "sounds/sound_format.h"

#include <cstdio>
#include <cstring>

namespace custom_sounds {
namespace {

constexpr std::size_t kMinBytes = 12;
constexpr std::size_t kId3HeaderBytes = 10;
constexpr std::size_t kId3v1Bytes = 128;

bool has_at(Bytes data, std::size_t offset, std::string_view text) {
    return data.size() >= offset + text.size() && std::memcmp(data.data() + offset, text.data(), text.size()) == 0;
}

// Tests the sync bits and refuses reserved version, layer and sample-rate values and bitrate
// indexes 0 and 15. FF FB 90 passes with bitrate index 9; FF F1 fails because its layer bits are
// 0.
bool is_mpeg_frame_header(Bytes data) {
    if (data.size() < 3) return false;
    const std::uint8_t b1 = data[1];
    const std::uint8_t b2 = data[2];
    const std::uint8_t bitrate = b2 >> 4;
    return data[0] == 0xFF && b1 >= 0xE0 && (b1 & 0x18) != 0x08 && (b1 & 0x06) != 0 && bitrate != 0 && bitrate != 15 &&
           (b2 & 0x0C) != 0x0C;
}

constexpr AudioFormat kMp3{"mp3", "audio/mpeg"};
constexpr AudioFormat kFlac{"flac", "audio/flac"};
constexpr AudioFormat kWav{"wav", "audio/wav"};
constexpr AudioFormat kM4a{"m4a", "audio/mp4"};

}  // namespace

std::optional<AudioFormat> sniff_format(Bytes data) {
    if (data.size() < kMinBytes) return std::nullopt;
    if (has_at(data, 0, "ID3") || is_mpeg_frame_header(data)) return kMp3;
    if (has_at(data, 0, "fLaC")) return kFlac;
    if (has_at(data, 0, "RIFF") && has_at(data, 8, "WAVE")) return kWav;
    if (has_at(data, 4, "ftyp") && (has_at(data, 8, "M4A ") || has_at(data, 8, "M4B "))) return kM4a;
    return std::nullopt;
}

Bytes strip_tags(Bytes data) {
    if (has_at(data, 0, "ID3") && data.size() >= kId3HeaderBytes) {
        // The tag size is stored with seven bits per byte, so 00 00 02 01 means 2 * 128 + 1 = 257
        // and the audio starts at byte 267.
        const std::size_t size = ((std::size_t{data[6]} & 0x7F) << 21) | ((std::size_t{data[7]} & 0x7F) << 14) |
                                 ((std::size_t{data[8]} & 0x7F) << 7) | (std::size_t{data[9]} & 0x7F);
        // A size that reaches or passes the end leaves the data whole; it then still begins with
        // "ID3", and recognise_audio refuses it.
        if (size + kId3HeaderBytes < data.size()) data = data.subspan(size + kId3HeaderBytes);
    }
    if (data.size() > kId3v1Bytes && has_at(data, data.size() - kId3v1Bytes, "TAG")) {
        data = data.first(data.size() - kId3v1Bytes);
    }
    return data;
}

std::optional<SniffedAudio> recognise_audio(Bytes data) {
    const auto format = sniff_format(data);
    if (!format) return std::nullopt;
    const Bytes audio = strip_tags(data);
    // Whatever an ID3 tag stands in front of, only MPEG audio behind it makes an MP3.
    if (format->ext == kMp3.ext && (audio.size() < kMinBytes || !is_mpeg_frame_header(audio))) return std::nullopt;
    return SniffedAudio{*format, audio};
}

std::string content_id(Bytes data) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const std::uint8_t byte : data) hash = (hash ^ byte) * 0x1000000001b3ULL;
    // Sixteen digits, zero-padded to a fixed length, plus the terminator.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace custom_sounds
