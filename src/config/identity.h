#pragma once

#include <string_view>

namespace config {

inline constexpr std::string_view kProductName = "Kelvarin";
inline constexpr std::string_view kExecutableName = "Kelvarin";
inline constexpr std::string_view kVersion = KELVARIN_VERSION;
inline constexpr std::string_view kIdentifier = "com.kelvarin.tradedesk";
inline constexpr std::string_view kPackageDescription = "The best sports trading software";

// Kept as configured; the shell maps what these switches mean onto WebKit settings.
inline constexpr std::string_view kAdditionalBrowserArgs =
    "--disable-features=msWebOOUI,msPdfOOUI,msSmartScreenProtection "
    "--disable-background-timer-throttling --disable-renderer-backgrounding "
    "--disable-backgrounding-occluded-windows --autoplay-policy=no-user-gesture-required";

}  // namespace config
