#pragma once

#include "core/command_types.h"

namespace storage {

// The shared store's commands. They run on the async run time, so the store's file work never
// blocks the UI thread.
void app_kv_get(const core::CommandCall& call, const shell::Reply& reply);
void app_kv_set(const core::CommandCall& call, const shell::Reply& reply);
void app_kv_remove(const core::CommandCall& call, const shell::Reply& reply);

}  // namespace storage
