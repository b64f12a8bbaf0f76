/*
 * Handlers that unpack a command's arguments, call the store behind INDEX() and answer through the
 * reply. Each path answers exactly once: a failure rejects with the store's error or "too_large"
 * and returns before the resolve.
 */
#include "sounds/sound_commands.h"

#include "sounds/sound_store.h"

#include <cstdint>
#include <vector>

namespace custom_sounds {

void custom_sound_put(const core::CommandCall& call, const shell::Reply& reply) {
    const auto& list = call.args["bytes"];
    // The dispatcher has checked every element is a byte; the size check comes first anyway.
    if (list.size() > kMaxUploadBytes) {
        reply.reject("too_large");
        return;
    }
    std::vector<std::uint8_t> bytes;
    // Reached only for lists within kMaxUploadBytes, which bounds this allocation.
    bytes.reserve(list.size());
    for (const auto& byte : list) bytes.push_back(byte.get<std::uint8_t>());
    auto stored = INDEX().put(call.args["name"].get<std::string>(), bytes);
    if (!stored) {
        reply.reject(stored.error());
        return;
    }
    reply.resolve(shell::Json(to_json(*stored)));
}

void custom_sound_list(const core::CommandCall&, const shell::Reply& reply) {
    // Starting from an explicit array makes an empty store answer [] and not null.
    auto sounds = shell::Json::array();
    for (const auto& meta : INDEX().list()) sounds.push_back(shell::Json(to_json(meta)));
    reply.resolve(sounds);
}

void custom_sound_delete(const core::CommandCall& call, const shell::Reply& reply) {
    auto removed = INDEX().remove(call.args["id"].get<std::string>());
    if (!removed) {
        reply.reject(removed.error());
        return;
    }
    // Deletion has no result to hand back, so null just signals success.
    reply.resolve(nullptr);
}

}  // namespace custom_sounds
