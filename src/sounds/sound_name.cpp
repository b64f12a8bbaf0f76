/*
 * Turns the file name of an upload into the text shown for the sound. The work is done on decoded
 * code points, so neither cut can split a UTF-8 sequence, and the result is encoded again at the
 * end.
 */
#include "sounds/sound_name.h"

#include "core/utf8_text.h"
#include "sounds/sound_meta.h"

namespace custom_sounds {
namespace {

bool is_control(char32_t c) { return c <= 0x1F || (c >= 0x7F && c <= 0x9F); }

bool is_white_space(char32_t c) {
    return c == U' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::u32string trimmed(const std::u32string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && is_white_space(text[begin])) ++begin;
    while (end > begin && is_white_space(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

}  // namespace

std::string display_name(std::string_view file_name, std::string_view ext) {
    std::u32string name = core::decode_utf8_lossy(file_name);
    for (char32_t& c : name) {
        // Blanked before the trim, so that controls at either end are trimmed away as well.
        if (is_control(c)) c = U' ';
    }
    name = trimmed(name);
    const std::size_t dot = name.rfind(U'.');
    // "a.b.mp3" becomes "a.b", while ".mp3" has its only dot at the start and stays whole.
    if (dot != std::u32string::npos && dot > 0) name.resize(dot);
    if (name.size() > kMaxNameChars) name.resize(kMaxNameChars);
    // Either cut can leave a space at the end: "Rain .mp3" is "Rain " by now.
    name = trimmed(name);
    if (name.empty()) return "Sound (" + std::string(ext) + ")";
    std::string out;
    for (const char32_t c : name) core::append_utf8(out, c);
    return out;
}

}  // namespace custom_sounds
