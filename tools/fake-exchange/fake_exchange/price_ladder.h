#pragma once

#include <vector>

#include "fake_exchange/model.h"

namespace fake_exchange {

// Prices and sizes as the exchange keeps them: two decimals.
double round2(double v);
constexpr double size_epsilon = 1e-9;

// The exchange's classic price ladder (1.01 to 1000).
bool on_price_ladder(double price);
// The price `ticks` steps up (positive) or down the ladder, held at its ends.
double ladder_step(double price, int ticks);

// Levels of one side, kept sorted: `descending` for the back side (best is highest).
double level_size(const std::vector<PriceSize>& levels, double price);
void set_level(std::vector<PriceSize>& levels, double price, double size, bool descending);
void add_to_level(std::vector<PriceSize>& levels, double price, double size, bool descending);

// The levels in no particular order, as the exchange's images list them; the same levels always
// come in the same order.
std::vector<PriceSize> scrambled(std::vector<PriceSize> levels);

}  // namespace fake_exchange
