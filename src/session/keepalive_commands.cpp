#include "session/keepalive_commands.h"

#include "net/header_check.h"
#include "session/keepalive_state.h"

namespace session {

using namespace keepalive_native;

void keepalive_arm(const core::CommandCall& call, const shell::Reply& reply) {
    Recipe recipe{call.args["url"].get<std::string>(), {}};
    if (!keepalive_url_allowed(recipe.url)) return reply.reject(std::string(kDisallowedKeepAliveHost));
    for (const auto& pair : call.args["headers"]) {
        recipe.headers.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
    }
    if (auto headers = net::check_headers(recipe.headers); !headers) return reply.reject("BLOCKED|" + headers.error());
    const auto now = clocks_now();
    with_state([&](KeepAliveState& state) { arm(state, std::move(recipe), now); });
    reply.resolve(nullptr);
}

void keepalive_claim(const core::CommandCall& call, const shell::Reply& reply) {
    const auto requested = call.args["gapMs"].get<std::int64_t>();
    const std::uint64_t gap = requested < 0 ? 0 : static_cast<std::uint64_t>(requested);
    const auto now = clocks_now();
    bool granted = false;
    with_state([&](KeepAliveState& state) { granted = claim(state, gap, now); });
    reply.resolve(granted);
}

void keepalive_disarm(const core::CommandCall&, const shell::Reply& reply) {
    disarm();
    reply.resolve(nullptr);
}

}  // namespace session
