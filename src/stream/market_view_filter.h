#pragma once

#include <string>
#include <string_view>

namespace stream {

inline constexpr std::string_view kMarketViewSuffix = ":::marketView";

// The market of a market-view label: the text before the suffix, its underscores read as the
// market id's dots.
std::string market_id_of_view_label(std::string_view label);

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
