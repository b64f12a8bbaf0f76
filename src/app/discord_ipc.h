#pragma once

#include "util/result.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// Where a Discord client listens: discord-ipc-0 to -9 in the first of XDG_RUNTIME_DIR, TMPDIR,
// TMP and TEMP that is set, else in /tmp.
std::vector<std::filesystem::path> discord_ipc_socket_paths(
    const std::function<const char*(const char*)>& environment = [](const char* name) { return std::getenv(name); });

// Our client of the local Discord client's IPC socket.
class DiscordIpcConnection {
public:
    // Opens the first socket that answers and completes Discord's handshake for the application.
    static util::Result<DiscordIpcConnection> connect(std::string_view application_id,
                                                      const std::vector<std::filesystem::path>& socket_paths);

    DiscordIpcConnection(DiscordIpcConnection&& other) noexcept;
    DiscordIpcConnection& operator=(DiscordIpcConnection&& other) noexcept;
    DiscordIpcConnection(const DiscordIpcConnection&) = delete;
    DiscordIpcConnection& operator=(const DiscordIpcConnection&) = delete;
    // Closes the socket without Discord's close message.
    ~DiscordIpcConnection();

    const std::string& application_id() const { return application_id_; }

    // SET_ACTIVITY for this process with a fresh nonce. What Discord sent since the last request
    // (its answers) is read and dropped first, without waiting; answers are never awaited.
    util::Result<util::Unit> set_activity(const nlohmann::ordered_json& activity);
    // Discord's close message, then the socket shut down both ways; failures do not matter.
    void close();

private:
    DiscordIpcConnection(std::string application_id, int socket);

    std::string application_id_;
    int socket_ = -1;
};

}  // namespace app
