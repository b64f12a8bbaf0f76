#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "fake_exchange/exchange_state.h"
#include "fake_exchange/http_message.h"
#include "fake_exchange/rpc_api.h"

namespace fake_exchange {

// The scenario's `sportsData` documents, each a list in the exchange's own shapes:
// - `tennisScores` (listScores items), `incidents` (listIncidents items), `raceDetails`
//   (listRaceDetails items): answered by ScoresAPING on /exchange/scores/json-rpc/v1 for the
//   `updateKeys` event ids or the `meetingIds` asked for;
// - `eventTimelines`: football timelines, GET /inplayservice/v1/eventTimelines?eventIds=...;
// - `broadcasts`: scores-and-broadcast items ({eventId, broadcasts: {isLiveVideoAvailable, ...}}),
//   GET /inplayservice/v1/scoresAndBroadcast?eventIds=...;
// - `navigation`: the sports of GET /exchange/betting/rest/v1/LOCALE/navigation/menu.json
//   (without it, a tree built from the scenario's markets);
// - `liveFeed`: the live-data feed's list, GET .../live; `logos`: its enriched mapping
//   records, GET .../mapping/enriched-batch?eventIds=...
// - `runnerCharts`: {marketId, selectionId, points}, GET /loadRunnerChart?marketId=...&selectionId=...
//   answered {"points": [...]} (no points for a runner not listed).

// ScoresAPING calls. The caller holds `state.mutex`.
RpcOutcome call_scores(const ExchangeState& state, const std::string& method, const nlohmann::json& params);

// The GET documents above; none for any other request. The caller holds `state.mutex`.
std::optional<HttpResponse> handle_sports_data(const ExchangeState& state, const HttpRequest& request);

}  // namespace fake_exchange
