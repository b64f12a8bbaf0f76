/*
 * Holds one process-wide sender that is installed once and then called from wherever a command
 * arises. The flag beside it tells callers whether the sender may be used yet.
 */
#include "stream/commands.h"

#include <atomic>
#include <mutex>

namespace stream {
namespace {

struct CommandChannel {
    std::once_flag set_once;
    std::atomic<bool> set{false};
    CommandSender sender;
};

CommandChannel& CMD_TX() {
    static CommandChannel channel;
    return channel;
}

#if KELVARIN_TEST_BUILD
std::function<void(const ConnCmd&)>& command_tap() {
    static std::function<void(const ConnCmd&)> tap;
    return tap;
}
#endif

}  // namespace

bool set_command_sender(CommandSender sender) {
    auto& channel = CMD_TX();
    bool stored = false;
    std::call_once(channel.set_once, [&] {
        channel.sender = std::move(sender);
        // Set after the sender with release order: a thread whose acquire load sees true also sees
        // the finished sender, and can call it without a lock.
        channel.set.store(true, std::memory_order_release);
        stored = true;
    });
    return stored;
}

#if KELVARIN_TEST_BUILD
void set_command_tap(std::function<void(const ConnCmd&)> tap) { command_tap() = std::move(tap); }
#endif

bool has_command_sender() { return CMD_TX().set.load(std::memory_order_acquire); }

bool send_command(ConnCmd command) {
    auto& channel = CMD_TX();
#if KELVARIN_TEST_BUILD
    if (command_tap()) command_tap()(command);
#endif
    if (!channel.set.load(std::memory_order_acquire)) return false;
    return channel.sender(std::move(command));
}

}  // namespace stream
