/*
 * Writes and reads the frame header one byte at a time, so the wire format does not depend on the
 * host's byte order.
 */
#include "app/discord_ipc_frame.h"

namespace app {
namespace {

void append_u32_le(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

std::uint32_t read_u32_le(std::string_view bytes) {
    std::uint32_t value = 0;
    // Starts at the highest byte: 2C 01 00 00 becomes 0x012C, or 300. The unsigned cast stops
    // bytes above 0x7F from being sign-extended.
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

}  // namespace

std::string encode_discord_frame(DiscordOpcode opcode, std::string_view json) {
    std::string frame;
    frame.reserve(kDiscordFrameHeaderBytes + json.size());
    append_u32_le(frame, static_cast<std::uint32_t>(opcode));
    append_u32_le(frame, static_cast<std::uint32_t>(json.size()));
    frame.append(json);
    return frame;
}

std::optional<DiscordFrameHeader> decode_discord_frame_header(std::string_view bytes) {
    if (bytes.size() < kDiscordFrameHeaderBytes) return std::nullopt;
    return DiscordFrameHeader{read_u32_le(bytes.substr(0, 4)), read_u32_le(bytes.substr(4, 4))};
}

}  // namespace app
