#include "app/command_bodies.h"

#include "stream/stream_command_bodies.h"
#include "windows/lifecycle.h"

namespace app {

// The floor under which the update check takes an offered version for a downgrade.
void min_supported_version(const core::CommandCall&, const shell::Reply& reply) { reply.resolve("0.4.20"); }

void notify_window_closing(const core::CommandCall& call, const shell::Reply& reply) {
    windows::mark_window_closing(call.args["label"].get<std::string>());
    reply.resolve(nullptr);
}

void notify_window_closed(const core::CommandCall& call, const shell::Reply& reply) {
    const auto label = call.args["label"].get<std::string>();
    // A window whose close was refused missed its stream batches meanwhile.
    if (windows::unmark_window_closing(label)) stream::reimage_if_registered(label);
    reply.resolve(nullptr);
}

}  // namespace app
