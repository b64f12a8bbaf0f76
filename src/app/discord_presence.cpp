/*
 * Keeps a fixed activity showing in the local Discord client from a detached thread. Each pass
 * works on a shared slot that is either empty or holds a connection: an empty slot triggers a
 * connect, a filled one is reused, and a failed update empties it again. The loop takes its
 * waiting function as a parameter, which decides both the pause and whether another pass follows.
 */
#include "app/discord_presence.h"

#include "config/discord_presence.h"

#include <stdexcept>
#include <system_error>
#include <thread>

namespace app {

DiscordPresenceSettings product_discord_presence() {
    return {
        .application_id = std::string(config::kDiscordApplicationId),
        .website_url = std::string(config::kWebsiteUrl),
        .community_invite_url = std::string(config::kCommunityInviteUrl),
    };
}

nlohmann::ordered_json discord_activity(const DiscordPresenceSettings& settings) {
    using Json = nlohmann::ordered_json;
    return Json{
        {"type", 3},
        {"assets", {{"large_image", "kelvarin_logo"}, {"large_text", "Kelvarin"}}},
        {"buttons", Json::array({
                        Json{{"label", "Visit Kelvarin"}, {"url", settings.website_url}},
                        Json{{"label", "Visit Discord"}, {"url", settings.community_invite_url}},
                    })},
    };
}

util::Result<util::Unit> discord_set_activity(DiscordIpcConnection& connection, const DiscordPresenceSettings& settings) {
    return connection.set_activity(discord_activity(settings));
}

// The slot is built on the first call, and C++ makes that initialisation thread-safe.
DiscordClientSlot& DISCORD_CLIENT() {
    static DiscordClientSlot slot;
    return slot;
}

void update_discord_presence(DiscordClientSlot& slot, const DiscordPresenceSettings& settings) {
    // Held for the whole pass, socket traffic included, so another user of the slot may wait
    // through the connection's timeouts.
    const std::lock_guard lock(slot.mutex);
    // The slot is filled only once a first activity has been sent, so a held connection has worked
    // at least once.
    if (!slot.connection) {
        auto connected = DiscordIpcConnection::connect(settings.application_id, settings.socket_paths());
        if (!connected) return;
        // A connection whose first activity fails is dropped without Discord's close message.
        if (discord_set_activity(*connected, settings)) slot.connection.emplace(std::move(*connected));
        return;
    }
    if (!discord_set_activity(*slot.connection, settings)) {
        slot.connection->close();
        // Emptying the slot is what makes the next pass reconnect; close() alone would leave a
        // dead connection in it.
        slot.connection.reset();
    }
}

void run_discord_presence(DiscordClientSlot& slot, const DiscordPresenceSettings& settings,
                          const std::function<bool(std::chrono::milliseconds)>& wait) {
    // The first update runs before any wait. A failed pass waits the same period as a successful
    // one.
    do {
        update_discord_presence(slot, settings);
    } while (wait(settings.period));
}

void start_discord_presence() {
    try {
        // The settings temporary lives until run_discord_presence returns, so the reference passed
        // to it stays valid throughout the loop.
        std::thread([] {
            // sleep_for resumes after an interruption until the whole period has passed.
            run_discord_presence(DISCORD_CLIENT(), product_discord_presence(), [](std::chrono::milliseconds period) {
                std::this_thread::sleep_for(period);
                return true;
            });
        }).detach();
    } catch (const std::system_error&) {
        throw std::runtime_error("failed to spawn thread");
    }
}

}  // namespace app
