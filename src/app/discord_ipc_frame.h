#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// Discord's local IPC frames: u32 little-endian opcode, u32 little-endian length, JSON.
enum class DiscordOpcode : std::uint32_t { Handshake = 0, Frame = 1, Close = 2, Ping = 3, Pong = 4 };

inline constexpr std::size_t kDiscordFrameHeaderBytes = 8;

std::string encode_discord_frame(DiscordOpcode opcode, std::string_view json);

struct DiscordFrameHeader {
    std::uint32_t opcode;
    std::uint32_t length;
};

// The header at the start of `bytes`; nothing when fewer than eight bytes are there.
std::optional<DiscordFrameHeader> decode_discord_frame_header(std::string_view bytes);

}  // namespace app
