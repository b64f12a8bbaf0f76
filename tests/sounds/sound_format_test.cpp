/*
 * Checks how an upload becomes what the sound store records: a content id, a recognised format and
 * a display name. Most tests walk a table of cases and print the failing row. Recognition and ids
 * meet in the tag test, where the id is computed over the audio left once the tags are cut off.
 */
#include "sounds/sound_format.h"
#include "sounds/sound_meta.h"
#include "sounds/sound_name.h"
#include "sounds/sound_bytes.h"

#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace {

using namespace sound_test;
using custom_sounds::recognise_audio;

TEST(SoundId, IsFnv1aWithTheStoresMultiplier) {
    // Empty input runs no hashing round, so its id is just the starting value; the abc row is the
    // one that depends on the multiplier.
    const std::pair<std::string, std::string> cases[] = {
        {"", "cbf29ce484222325"},
        {"abc", "1922bb190541574b"},
    };
    for (const auto& [input, id] : cases) EXPECT_EQ(custom_sounds::content_id(bytes_of(input)), id) << input;
}

TEST(SoundId, IsSixteenLowerCaseHexDigits) {
    // The path row is exactly sixteen characters long, so the character check, not the length
    // check, has to refuse it.
    const std::pair<std::string, bool> cases[] = {
        {"0123456789abcdef", true}, {"0123456789ABCDEF", false}, {"0123456789abcde", false},
        {"0123456789abcdef0", false}, {"0123456789abcdeg", false}, {"../../../etc/pas", false},
        {"", false},
    };
    for (const auto& [text, valid] : cases) EXPECT_EQ(custom_sounds::is_valid_id(text), valid) << text;
}

struct FormatCase {
    const char* what;
    Bytes data;
    const char* ext;  // null: not a sound the store keeps
};

TEST(SoundFormat, IsToldByTheFirstBytes) {
    // The literal is split after \x20 because the hex escape would otherwise swallow the f of
    // ftyp. The sv suffix keeps the zero bytes at which a plain C string would end.
    Bytes m4a = bytes_of("\0\0\0\x20" "ftypM4A \0\0\0\0"sv);
    Bytes m4b = bytes_of("\0\0\0\x20" "ftypM4B \0\0\0\0"sv);
    Bytes mp4_video = bytes_of("\0\0\0\x20" "ftypisom\0\0\0\0"sv);
    // The length limit applies to what follows a tag: 30 bytes of tag and 8 of frames are refused
    // although the file has 38. The three bad headers are twelve bytes long, one more than the
    // refused eleven-byte frame, and each differs from the accepted header in one byte.
    const FormatCase cases[] = {
        {"an MPEG frame header", mp3_frames(64), "mp3"},
        {"an ID3 tag followed by MPEG frames", concat(id3_tag(20), mp3_frames(64)), "mp3"},
        {"FLAC", concat(bytes_of("fLaC"), Bytes(20, 0)), "flac"},
        {"RIFF WAVE", wav_file(64), "wav"},
        {"MP4 audio", m4a, "m4a"},
        {"MP4 audio book", m4b, "m4a"},
        {"MP4 video", mp4_video, nullptr},
        {"RIFF that is not WAVE", concat(bytes_of("RIFF\0\0\0\0AVI "sv), Bytes(20, 0)), nullptr},
        {"eleven bytes of a valid MPEG frame", mp3_frames(11), nullptr},
        {"an ID3 tag followed by WAV", concat(id3_tag(20), wav_file(64)), nullptr},
        {"an ID3 tag followed by FLAC", concat(id3_tag(20), concat(bytes_of("fLaC"), Bytes(20, 0))), nullptr},
        {"an ID3 tag alone, its size covering the file", id3_tag(40), nullptr},
        {"an ID3 tag followed by too little audio", concat(id3_tag(20), mp3_frames(8)), nullptr},
        {"a frame header with a free bit rate", Bytes{0xFF, 0xFB, 0x00, 0x64, 0, 0, 0, 0, 0, 0, 0, 0}, nullptr},
        {"a frame header with a reserved version", Bytes{0xFF, 0xEB, 0x90, 0x64, 0, 0, 0, 0, 0, 0, 0, 0}, nullptr},
        {"a frame header with a reserved sample rate", Bytes{0xFF, 0xFB, 0x9C, 0x64, 0, 0, 0, 0, 0, 0, 0, 0}, nullptr},
        {"text", bytes_of("hello, this is not audio"), nullptr},
    };
    for (const auto& c : cases) {
        const auto sniffed = recognise_audio(c.data);
        if (c.ext) {
            ASSERT_TRUE(sniffed) << c.what;
            EXPECT_EQ(sniffed->format.ext, c.ext) << c.what;
            EXPECT_EQ(custom_sounds::mime_for_ext(c.ext), sniffed->format.mime) << c.what;
        } else {
            EXPECT_FALSE(sniffed) << c.what;
        }
    }
}

TEST(SoundFormat, TagsAreStrippedBeforeTheAudioIsKept) {
    const Bytes frames = mp3_frames(300);
    // An ID3v1 trailer: "TAG" 128 bytes from the end.
    Bytes trailer = bytes_of("TAG");
    trailer.resize(128, 0x41);

    // 60 bytes of tag, 300 of frames and 128 of trailer go in, and exactly the 300 frame bytes
    // come out.
    const auto tagged = recognise_audio(concat(concat(id3_tag(50), frames), trailer));
    ASSERT_TRUE(tagged);
    EXPECT_EQ(Bytes(tagged->audio.begin(), tagged->audio.end()), frames);

    const Bytes wav = wav_file(400);
    const auto wav_with_trailer = recognise_audio(concat(wav, trailer));
    ASSERT_TRUE(wav_with_trailer);
    EXPECT_EQ(wav_with_trailer->audio.size(), wav.size());

    // The same audio under other tags has the same id.
    const auto retagged = recognise_audio(concat(id3_tag(90, 0x33), frames));
    ASSERT_TRUE(retagged);
    // One upload had a trailer, the other a longer tag and no trailer, so the ids match only when
    // both ends are cut.
    EXPECT_EQ(custom_sounds::content_id(tagged->audio), custom_sounds::content_id(retagged->audio));
}

TEST(SoundName, IsTheFileNameWithoutItsExtension) {
    // A dot at the very start does not begin an extension, control characters turn into spaces,
    // and a blank result falls back to a name built from the second argument. The result is
    // trimmed after the cut to 48: 47 letters, a space and b make 49 characters, the cut drops b,
    // and then the trailing space goes.
    const std::pair<std::string, std::string> cases[] = {
        {"alarm.mp3", "alarm"},
        {"my.alarm.v2.mp3", "my.alarm.v2"},
        {".mp3", ".mp3"},
        {"ends in a dot.", "ends in a dot"},
        {"   ", "Sound (mp3)"},
        {"", "Sound (mp3)"},
        {"tab\there.mp3", "tab here"},
        {"  padded  .mp3", "padded"},
        {std::string(60, 'a'), std::string(48, 'a')},
        {std::string(47, 'a') + " b.mp3", std::string(47, 'a')},
        {"\xc3\xa9t\xc3\xa9.wav", "\xc3\xa9t\xc3\xa9"},
        {"a\x7f" "b\xc2\x85" "c.mp3", "a b c"},
    };
    for (const auto& [file_name, name] : cases) EXPECT_EQ(custom_sounds::display_name(file_name, "mp3"), name) << file_name;
}

}  // namespace
