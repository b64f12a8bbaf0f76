/*
 * Takes the list of markets one window needs, merges it with the other windows' lists and asks for
 * the stream to be reconciled with the result. The checks come first and leave the subscriptions
 * untouched; only then is the entry replaced, the union computed and the shared state updated. A
 * refusal is answered through `done` at once, otherwise the answer comes from the reconcile
 * callback.
 */
#include "stream/window_registrations.h"

#include "core/label_normaliser.h"
#include "core/shutdown_flags.h"
#include "stream/global_state.h"
#include "stream/market_ids.h"
#include "stream/market_subscriptions.h"
#include "stream/stream_endpoint.h"
#include "stream/stream_flags.h"
#include "windows/labels.h"
#include "windows/lifecycle.h"

#include <algorithm>
#include <set>

namespace stream {
namespace {

constexpr std::string_view kNotTrusted = "BLOCKED|command not available to this window";

// What a trusted window may not ask for: the token to another host, another window's
// registration, ids that are not market ids.
std::optional<std::string> refusal(const WindowRegistration& registration) {
    if (auto endpoint = check_stream_endpoint(registration.stream_url, registration.stream_port); !endpoint) {
        return endpoint.error();
    }
    // The main window registers on behalf of others; every other window only for itself.
    if (registration.caller != "main" && registration.caller != registration.window_label) {
        return std::string(kNotOwnWindow);
    }
    const auto& ids = registration.market_ids;
    // An empty list passes, which lets a window withdraw its markets.
    if (!std::all_of(ids.begin(), ids.end(), [](const std::string& id) { return is_market_id(id); })) {
        return std::string(kInvalidMarketId);
    }
    return std::nullopt;
}

// Takes back an earlier stop. The supervisor's `shutting_down` seam reads the first of these
// flags.
void reopen_stream() {
    core::APP_IS_SHUTTING_DOWN.store(false);
    STOP_REQUESTED.store(false);
}

// Whether the window's entry was there before.
bool replace_entry(const std::string& label, const std::vector<std::string>& ids) {
    // An empty list removes the entry instead of storing an empty set; repeated ids collapse in
    // the set.
    const LockedMarketSubscriptions subscriptions = lock_market_subscriptions();
    const bool had_entry = subscriptions->contains(label);
    if (ids.empty()) {
        subscriptions->erase(label);
    } else {
        subscriptions.map[label] = std::set<std::string>(ids.begin(), ids.end());
    }
    return had_entry;
}

bool union_changed(const SubscriptionUnion& merged) {
    const LockedGlobal global = safe_lock_global();
    // Before any parameters are stored there is nothing to compare with, so the union counts as
    // changed.
    return !global->last_params || global->last_params->market_ids != merged.joined;
}

// Whether the capped list differs from the one last announced; stores it when it does.
bool store_capped(const std::vector<std::string>& capped) {
    // Compared and stored under one lock, so two calls with the same new list do not both announce
    // it.
    const LockedGlobal global = safe_lock_global();
    if (global->capped_markets == capped) return false;
    global->capped_markets = capped;
    return true;
}

}  // namespace

void register_window_markets(const WindowRegistration& registration, const RegistrationSeams& seams,
                             ReconcileDone done) {
    if (!windows::is_trusted_window(registration.caller)) return done(util::err(std::string(kNotTrusted)));
    // Answered as a success, not as an error.
    if (core::APP_CLOSE_CONFIRMED.load()) return done(std::string("app is quitting"));
    if (auto refused = refusal(registration)) return done(util::err(std::move(*refused)));

    const std::string& label = registration.window_label;
    const auto& ids = registration.market_ids;
    // Only a window that asks for markets needs a session token; one that withdraws them does not.
    if (!ids.empty()) {
        if (trim_white_space(registration.ssoid).empty()) {
            seams.log("register-blocked",
                      "cmd=register window=" + webview_watch_registry::normalise(label) + " reason=empty-ssoid");
            return done(util::err("empty session token"));
        }
    }
    // Placed after the checks, so a refused call leaves a stop in force.
    reopen_stream();
    if (!ids.empty()) windows::unmark_window_closing(label);

    const bool had_entry = replace_entry(label, ids);
    const SubscriptionUnion merged = compute_market_subscription_union();
    const bool changed = union_changed(merged);
    // A window without an earlier entry forces a reconcile even when the union stays the same, as
    // when it asks for a market another window already has. Ids outside `kept` do not count. The
    // binary search needs `kept` sorted.
    const bool newcomer = !had_entry && std::any_of(ids.begin(), ids.end(), [&](const std::string& id) {
        return std::binary_search(merged.kept.begin(), merged.kept.end(), id);
    });
    const bool force = changed || newcomer;
    // The temporary lock ends with this statement, before `store_capped` locks again.
    if (force) safe_lock_global()->clear_clocks();
    if (store_capped(merged.capped)) seams.announce_capped(merged.capped);

    SubscriptionParams params{registration.app_key,    registration.ssoid,        registration.stream_url,
                              registration.stream_port, merged.joined,             registration.should_print,
                              registration.should_log_to_file};
    // Two quotes stand for one market: six quotes give 3, an empty union gives 0.
    const auto count = std::count(merged.joined.begin(), merged.joined.end(), '"') / 2;
    std::string registered = "Registered window '" + label + "' with " + std::to_string(count) + " markets in union.";
    // The callback owns its text and `done`, since `registration` may be gone when the answer
    // comes.
    seams.reconcile(std::move(params), force,
                    [done = std::move(done), registered = std::move(registered)](util::Result<std::string> answer) {
                        if (!answer) return done(util::err(answer.error()));
                        done(registered);
                    });
}

}  // namespace stream
