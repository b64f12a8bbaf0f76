/*
 * Answers the three keep-alive commands by changing the shared keep-alive state. Arming stores a
 * recipe of URL and headers once both have passed their checks, claiming asks that state whether a
 * turn is granted for a given gap, and disarming calls disarm. Arm and claim read the clocks first
 * and then work inside with_state. Test builds also report each command to a tap that a test can
 * set.
 */
#include "session/keepalive_commands.h"

#include "net/header_check.h"
#include "session/keepalive_state.h"

#if KELVARIN_TEST_BUILD
#include "core/label_normaliser.h"
#include "session/login_url.h"

#include <string>
#endif

namespace session {

using namespace keepalive_native;

#if KELVARIN_TEST_BUILD
namespace {

// The function-local static is built on first use, so a test may set the tap at any time; an empty
// one means no reports.
std::function<void(std::string_view)>& command_tap() {
    static std::function<void(std::string_view)> tap;
    return tap;
}

void tap(const std::string& detail) {
    if (command_tap()) command_tap()(detail);
}

// The host and the header names only, made log-safe: the token is never written anywhere.
std::string arm_detail(const Recipe& recipe, bool allowed) {
    using webview_watch_registry::normalise;
    const auto parsed = parse_login_url(recipe.url);
    std::string names;
    for (const auto& [name, value] : recipe.headers) names += (names.empty() ? "" : ",") + normalise(name);
    return std::string("cmd=arm allowed=") + (allowed ? "yes" : "no") + " host=" + (parsed ? normalise(parsed->host) : "?") +
           " headers=" + names;
}

}  // namespace

void set_keepalive_command_tap(std::function<void(std::string_view detail)> tap) { command_tap() = std::move(tap); }
#endif

void keepalive_arm(const core::CommandCall& call, const shell::Reply& reply) {
    Recipe recipe{call.args["url"].get<std::string>(), {}};
    for (const auto& pair : call.args["headers"]) {
        recipe.headers.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
    }
    // The headers are checked before the URL, so a bad header is the error reported when both are
    // wrong, and the tap then sees no arm event.
    if (auto headers = net::check_headers(recipe.headers); !headers) return reply.reject("BLOCKED|" + headers.error());
    const bool allowed = keepalive_url_allowed(recipe.url);
#if KELVARIN_TEST_BUILD
    // This has to come before the recipe is moved into the state below.
    tap(arm_detail(recipe, allowed));
#endif
    if (!allowed) return reply.reject(std::string(kDisallowedKeepAliveHost));
    const auto now = clocks_now();
    with_state([&](KeepAliveState& state) { arm(state, std::move(recipe), now); });
    reply.resolve(nullptr);
}

void keepalive_claim(const core::CommandCall& call, const shell::Reply& reply) {
    const auto requested = call.args["gapMs"].get<std::int64_t>();
    // A negative gap counts as 0. Cast directly, -5 would wrap to 18446744073709551611, an
    // enormous gap.
    const std::uint64_t gap = requested < 0 ? 0 : static_cast<std::uint64_t>(requested);
    const auto now = clocks_now();
    bool granted = false;
    // The lambda writes to the local `granted`, so the reply depends on with_state having run it
    // by the time it returns.
    with_state([&](KeepAliveState& state) { granted = claim(state, gap, now); });
#if KELVARIN_TEST_BUILD
    tap("cmd=claim gapMs=" + std::to_string(requested) + " granted=" + (granted ? "yes" : "no"));
#endif
    // A claim that is not granted is a normal answer: the command resolves with false and does not
    // reject.
    reply.resolve(granted);
}

void keepalive_disarm(const core::CommandCall&, const shell::Reply& reply) {
    disarm();
#if KELVARIN_TEST_BUILD
    tap("cmd=disarm");
#endif
    reply.resolve(nullptr);
}

}  // namespace session
