#pragma once

#include "stream/reconcile_request.h"
#include "stream/subscription_params.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace stream {

inline constexpr std::chrono::milliseconds kStopReplyTimeout{10000};

using LogLine = std::function<void(std::string_view event, std::string_view detail)>;

struct DirectSubscription {
    std::string ssoid;
    std::string market_id;
    std::string app_key;
    bool should_print = false;
    std::string stream_url;
    std::string stream_port;
    bool should_log_to_file = false;
};

// Subscribes to the caller's market text as it stands, forced (and from full images) when it
// differs from the one in force.
void subscribe_market(const DirectSubscription& request, const ReconcileChannel& channel, const LogLine& log,
                      ReconcileDone done);

// Raises the stop signal (through `raise_stop`) and asks the supervisor to stop; waits for its
// answer at most `channel.reply_timeout`.
void stop_stream(const ReconcileChannel& channel, const std::function<void()>& raise_stop, ReconcileDone done);

// Subscribes again with the last parameters, not forced.
void restart_stream(const ReconcileChannel& channel, const LogLine& log, ReconcileDone done);

// Whether the main window takes stream batches; a real change is logged.
void set_main_stream_wanted(bool wanted, const LogLine& log);

// A window whose close was refused missed its batches: clear the clocks and subscribe again,
// forced, so the exchange sends full images.
void reimage_after_unmute(std::string_view label, const ReconcileChannel& channel, const LogLine& log);

// Appends the message and a line feed to streamData.txt in `folder`; errors are ignored.
void print_to_steam_file(const std::optional<std::filesystem::path>& folder, std::string_view message);

// The user's desktop folder, as the desktop's directory conventions name it.
std::optional<std::filesystem::path> desktop_folder();

}  // namespace stream
