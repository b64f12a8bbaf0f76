#pragma once

#include "app/command_table.h"

namespace storage {

// The shared store's commands. They run on the async run time, so the store's file work never
// blocks the UI thread.
void app_kv_get(const app::CommandCall& call, const shell::Reply& reply);
void app_kv_set(const app::CommandCall& call, const shell::Reply& reply);
void app_kv_remove(const app::CommandCall& call, const shell::Reply& reply);

}  // namespace storage
