#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace stream {

inline constexpr std::string_view kMarketViewSuffix = ":::marketView";

// The market of a market-view label: the text before the suffix, its underscores read as the
// market id's dots.
std::string market_id_of_view_label(std::string_view label);

// The market whose share of the stream a window takes: a market view's, or a single-runner
// ladder's ("1_234::::56", a well-formed one only); none for any other window.
std::optional<std::string> stream_market_of_label(std::string_view label);

// What a market view receives of one batch: nothing when the batch never names its market;
// otherwise the lines that name it or name no market at all ("id":"1. absent), in batch
// order. Raw substring tests, no parsing.
struct MarketViewShare {
    enum class Kind { Nothing, WholeBatch, Filtered };
    Kind kind = Kind::Nothing;
    std::string filtered;  // the kept lines, for Filtered only
};

MarketViewShare market_view_share(std::string_view batch, std::string_view market_id);

}  // namespace stream
