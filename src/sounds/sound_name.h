#pragma once

#include <string>
#include <string_view>

namespace custom_sounds {

// The display name of an upload: controls blanked, the last extension cut, at most 48
// characters, trimmed; "Sound (<ext>)" when nothing is left.
std::string display_name(std::string_view file_name, std::string_view ext);

}  // namespace custom_sounds
