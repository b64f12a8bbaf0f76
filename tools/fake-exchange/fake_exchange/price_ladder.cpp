/*
 * Holds the price ladder's arithmetic and the upkeep of price level lists. Ladder checks and steps
 * work in whole hundredths, so repeated steps do not drift. The level functions find a price by
 * exact comparison of doubles, and set_level keeps a list sorted provided it was sorted before.
 */
#include "fake_exchange/price_ladder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace fake_exchange {
namespace {

// Each band of the ladder: prices from `from` (inclusive) up to the next band step by `step`.
struct Band {
    double from;
    double step;
};
// Bands must stay in ascending order: step_at lets the last match win, and on_price_ladder
// searches from the end.
constexpr Band bands[] = {{1.01, 0.01}, {2, 0.02}, {3, 0.05}, {4, 0.1}, {6, 0.2},
                          {10, 0.5},    {20, 1},   {30, 2},   {50, 5},  {100, 10}};
constexpr double lowest = 1.01, highest = 1000;

// Ladder prices as whole hundredths, to step without rounding drift.
int64_t hundredths(double price) { return std::llround(price * 100); }

// On a band's edge the direction decides the step: from 2.00 the next price up is 2.02, but the
// next one down is 1.99.
int64_t step_at(int64_t h, bool upwards) {
    int64_t step = 1;
    for (const auto& b : bands) {
        const int64_t from = hundredths(b.from);
        if (upwards ? h >= from : h > from) step = hundredths(b.step);
    }
    return step;
}

}  // namespace

double round2(double v) { return std::round(v * 100.0) / 100.0; }

bool on_price_ladder(double price) {
    const int64_t h = hundredths(price);
    // Rejects prices finer than a hundredth, which the rounding would otherwise hide: 2.021 is
    // 202.1 hundredths, not 202.
    if (std::abs(price * 100 - static_cast<double>(h)) > 1e-6) return false;
    if (h < hundredths(lowest) || h > hundredths(highest)) return false;
    for (size_t i = std::size(bands); i-- > 0;) {
        const int64_t from = hundredths(bands[i].from);
        if (h >= from) return (h - from) % hundredths(bands[i].step) == 0;
    }
    return false;
}

double ladder_step(double price, int ticks) {
    int64_t h = hundredths(price);
    for (int i = 0; i < std::abs(ticks); ++i) {
        const bool up = ticks > 0;
        if ((up && h >= hundredths(highest)) || (!up && h <= hundredths(lowest))) break;
        // The step is looked up again for each tick, so a move can cross bands: two ticks up from
        // 1.99 go through 2.00 to 2.02.
        h += up ? step_at(h, true) : -step_at(h, false);
    }
    return static_cast<double>(h) / 100.0;
}

double level_size(const std::vector<PriceSize>& levels, double price) {
    for (const auto& l : levels)
        if (l.price == price) return l.size;
    return 0;
}

void set_level(std::vector<PriceSize>& levels, double price, double size, bool descending) {
    auto it = std::find_if(levels.begin(), levels.end(), [&](const PriceSize& l) { return l.price == price; });
    // A size that would round to zero, or a negative one, removes the level, so no empty levels
    // stay in the list.
    if (size < 0.005) {
        if (it != levels.end()) levels.erase(it);
        return;
    }
    if (it != levels.end()) {
        it->size = round2(size);
        return;
    }
    auto at = std::find_if(levels.begin(), levels.end(),
                           [&](const PriceSize& l) { return descending ? l.price < price : l.price > price; });
    levels.insert(at, {price, round2(size)});
}

void add_to_level(std::vector<PriceSize>& levels, double price, double size, bool descending) {
    set_level(levels, price, level_size(levels, price) + size, descending);
}

// Orders the levels by a hash of the price's bits, so they come out of price order but the same
// way each time. Both hash steps are reversible, so prices with different bits never share a key.
std::vector<PriceSize> scrambled(std::vector<PriceSize> levels) {
    auto key = [](const PriceSize& l) {
        uint64_t bits = 0;
        std::memcpy(&bits, &l.price, sizeof bits);
        bits ^= bits >> 29;
        return bits * 0x9E3779B97F4A7C15ull;
    };
    std::sort(levels.begin(), levels.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
    return levels;
}

}  // namespace fake_exchange
