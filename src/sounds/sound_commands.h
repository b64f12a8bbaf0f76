#pragma once

#include "core/command_types.h"

namespace custom_sounds {

// The three sound commands over the process-wide store (UI thread).
void custom_sound_put(const core::CommandCall& call, const shell::Reply& reply);
void custom_sound_list(const core::CommandCall& call, const shell::Reply& reply);
void custom_sound_delete(const core::CommandCall& call, const shell::Reply& reply);

}  // namespace custom_sounds
