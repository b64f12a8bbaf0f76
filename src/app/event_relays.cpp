/*
 * Forwards events from one window to others by label. Both commands answer first, turn their
 * arguments into relay items and pass them to one filter, which posts the survivors to the UI
 * thread as a single batch. The closing and shutdown states are tested on both sides of that hop
 * because either can change while the batch waits.
 */
#include "app/event_relays.h"

#include "app/shutdown.h"
#include "shell/event_names.h"
#include "shell/page_events.h"
#include "shell/ui_thread.h"
#include "windows/event_senders.h"
#include "windows/lifecycle.h"

namespace app {
namespace {

struct RelayItem {
    std::string label;
    std::string event;
    shell::Json payload;
};

// The event name must be well formed and this sender must be permitted to send it; either failure
// drops the item silently.
bool may_relay(const std::string& sender, const RelayItem& item) {
    return shell::is_valid_event_name(item.event) &&
           shell::may_page_send_event(sender, item.event, windows::may_send_event).ok();
}

// Posts the items the sender may send to windows that are not closing now; on the UI thread
// each is checked again.
void relay(shell::WindowEvents& windows, const std::string& sender, std::vector<RelayItem> items) {
    windows::with_closing_windows([&](const auto& closing) {
        // The order of the remaining items is kept: if the second of three targets is closing, the
        // first and third still go out in sequence.
        std::erase_if(items, [&](const RelayItem& item) { return closing.contains(item.label) || !may_relay(sender, item); });
    });
    if (items.empty()) return;
    // Items and sender travel with the task, but the window events object is captured by reference
    // and must outlive it.
    shell::post_to_ui([&windows, sender, items = std::move(items)] {
        if (core::APP_IS_SHUTTING_DOWN.load()) return;
        for (const auto& item : items) {
            if (windows::is_window_closing(item.label)) continue;
            windows.emit_now(&item.label, &sender, item.event, item.payload);
        }
    });
}

}  // namespace

void emit_to_window_if_open(const core::CommandCall& call, const shell::Reply& reply) {
    // Answered before any check, so the caller never learns whether an item was dropped.
    reply.resolve(nullptr);
    if (core::APP_IS_SHUTTING_DOWN.load()) return;
    relay(call.windows, call.caller,
          {{call.args["label"].get<std::string>(), call.args["event"].get<std::string>(), call.args["payload"]}});
}

void emit_to_windows_if_open(const core::CommandCall& call, const shell::Reply& reply) {
    reply.resolve(nullptr);
    if (core::APP_IS_SHUTTING_DOWN.load()) return;
    std::vector<RelayItem> items;
    for (const auto& item : call.args["items"]) {
        items.push_back({item["label"].get<std::string>(), item["event"].get<std::string>(), item["payload"]});
    }
    relay(call.windows, call.caller, std::move(items));
}

}  // namespace app
