#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "fake_exchange/model.h"
#include "util/result.h"

namespace fake_exchange {

// A scenario file (JSON): what the fake exchange offers and how it misbehaves. Relative replay
// paths are taken from `base_dir`. Unknown keys are refused, so a misspelt setting is noticed.
util::Result<Scenario> parse_scenario(const nlohmann::json& document, const std::filesystem::path& base_dir);
util::Result<Scenario> load_scenario(const std::filesystem::path& file);

// One move of a scenario's `moves` list, checked against the scenario's markets.
util::Result<MarketMove> parse_market_move(const nlohmann::json& move, const std::vector<Market>& markets);

util::Result<FaultKind> fault_kind_from_name(const std::string& name);

}  // namespace fake_exchange
