#pragma once

#include "shell/custom_scheme.h"
#include "sounds/sound_store.h"

#include <string_view>

namespace custom_sounds {

inline constexpr std::string_view kSoundScheme = "qxsound";

// "/<id>.<ext>": the stored file of that id with its stored type; 404 for a malformed or
// unknown id and for a file that cannot be read. Only the app origin may read the answer.
shell::SchemeAnswer serve_custom_sound(SoundStore& store, std::string_view path);

// The scheme as the shell registers it, over the process-wide store.
shell::CustomScheme custom_sound_scheme();

}  // namespace custom_sounds
