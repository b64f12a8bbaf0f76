#pragma once

#include <string_view>

namespace config {

// The product's Discord rich-presence application and the addresses of its two buttons.
inline constexpr std::string_view kDiscordApplicationId = "1187369554311462912";
inline constexpr std::string_view kWebsiteUrl = "https://kelvarin.app";
inline constexpr std::string_view kCommunityInviteUrl = "https://discord.gg/kelvarin";

}  // namespace config
