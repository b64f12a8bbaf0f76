/*
 * Decides which market a window follows and which part of a batch it gets. A label yields a market
 * id, and `market_view_share` then tests the batch line by line against that id. The common cases
 * copy nothing: a batch is skipped or passed on whole, and text is built only once a line has to
 * be dropped.
 */
#include "stream/market_view_filter.h"

#include "windows/labels.h"

#include <algorithm>

namespace stream {
namespace {

constexpr std::string_view kSingleLadderSeparator = "::::";
constexpr std::string_view kMarketLineMarker = "\"id\":\"1.";

bool view_keeps(std::string_view line, std::string_view market_id) {
    return line.find(market_id) != std::string_view::npos || line.find(kMarketLineMarker) == std::string_view::npos;
}

}  // namespace

std::string market_id_of_view_label(std::string_view label) {
    // Without the suffix, `find` gives npos and the whole label is used. "1_234:::marketView"
    // becomes "1.234".
    std::string id(label.substr(0, label.find(kMarketViewSuffix)));
    std::replace(id.begin(), id.end(), '_', '.');
    return id;
}

std::optional<std::string> stream_market_of_label(std::string_view label) {
    // Four colons decide alone, as they do for which windows are trusted.
    if (const auto ladder = label.find(kSingleLadderSeparator); ladder != std::string_view::npos) {
        if (!windows::is_trusted_window(label)) return std::nullopt;
        std::string id(label.substr(0, ladder));
        std::replace(id.begin(), id.end(), '_', '.');
        return id;
    }
    if (label.ends_with(kMarketViewSuffix)) return market_id_of_view_label(label);
    return std::nullopt;
}

MarketViewShare market_view_share(std::string_view batch, std::string_view market_id) {
    MarketViewShare share;
    // This also holds back a batch made up solely of lines that name no market.
    if (batch.find(market_id) == std::string_view::npos) return share;

    // Lines are copied only from the first dropped one on; until then the batch itself serves.
    share.kind = MarketViewShare::Kind::WholeBatch;
    std::size_t start = 0;
    while (start < batch.size()) {
        const std::size_t feed = batch.find('\n', start);
        // A last line without a line feed runs to the end of the batch.
        const std::size_t end = feed == std::string_view::npos ? batch.size() : feed + 1;
        const std::string_view line = batch.substr(start, end - start);
        const bool keep = view_keeps(line, market_id);
        if (!keep && share.kind == MarketViewShare::Kind::WholeBatch) {
            share.kind = MarketViewShare::Kind::Filtered;
            share.filtered.reserve(std::max(batch.size() / 4, start));
            // Everything before the first dropped line was kept, so it is copied in one piece.
            // With lines A kept, B dropped and C kept, B copies A, and C is then appended.
            share.filtered.append(batch.substr(0, start));
        } else if (keep && share.kind == MarketViewShare::Kind::Filtered) {
            share.filtered.append(line);
        }
        start = end;
    }
    return share;
}

}  // namespace stream
