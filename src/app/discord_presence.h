#pragma once

#include "app/discord_ipc.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct DiscordPresenceSettings {
    std::string application_id;
    std::string website_url;
    std::string community_invite_url;
    std::chrono::milliseconds period{std::chrono::seconds(30)};
    std::function<std::vector<std::filesystem::path>()> socket_paths = [] { return discord_ipc_socket_paths(); };
};

// The product's own, from the compiled-in settings.
DiscordPresenceSettings product_discord_presence();

// The activity every update carries: "watching", the logo and name, the website and community buttons.
nlohmann::ordered_json discord_activity(const DiscordPresenceSettings& settings);

util::Result<util::Unit> discord_set_activity(DiscordIpcConnection& connection, const DiscordPresenceSettings& settings);

// The connection to the local Discord client, when one is held.
struct DiscordClientSlot {
    std::mutex mutex;
    std::optional<DiscordIpcConnection> connection;
};

// DISCORD_CLIENT: the process's one slot, used only by the presence thread.
DiscordClientSlot& DISCORD_CLIENT();

// One pass of the presence thread: connects when nothing is held, sets the activity, and drops
// the connection when that fails. Every failure is silent; the next pass tries again.
void update_discord_presence(DiscordClientSlot& slot, const DiscordPresenceSettings& settings);

// Updates, then waits a period, while `wait` answers true.
void run_discord_presence(DiscordClientSlot& slot, const DiscordPresenceSettings& settings,
                          const std::function<bool(std::chrono::milliseconds)>& wait);

// The presence thread for the rest of the process (detached). Throws "failed to spawn thread"
// when no thread can be started.
void start_discord_presence();

}  // namespace app
