/*
 * Answers score calls and GET requests for sports documents out of the scenario, without changing
 * the state. call_scores serves the RPC methods and handle_sports_data the GET paths; both fetch
 * lists through document() and mostly filter them with items_for against a set of ids held as
 * text. An id that matches nothing is simply missing from such a filtered list, while the enriched
 * mapping gives it an entry of its own. The navigation menu is built from the scenario's markets
 * when no document supplies it.
 */
#include "fake_exchange/sports_data.h"

#include <set>

#include "fake_exchange/url_codec.h"

namespace fake_exchange {
namespace {

using nlohmann::json;

// Turns numbers and strings into the same text, so 123 and "123" match. dump is kept for
// non-strings because on a string it would add quotes.
std::string id_text(const json& id) { return id.is_string() ? id.get<std::string>() : id.dump(); }

// Returns a copy, and an empty list if the document is absent or not an array, so callers can loop
// without a test and edit the result without touching the scenario.
json document(const ExchangeState& state, const char* key) {
    const auto& data = state.scenario.sports_data;
    const auto it = data.find(key);
    return it != data.end() && it->is_array() ? *it : json::array();
}

// The items of a document whose `key` is one of `ids`, in the document's order.
json items_for(const json& items, const char* key, const std::set<std::string>& ids) {
    json out = json::array();
    for (const auto& item : items)
        if (item.is_object() && item.contains(key) && ids.count(id_text(item[key]))) out.push_back(item);
    return out;
}

// Entries that are not objects or lack eventId are skipped, not treated as errors.
std::set<std::string> update_key_ids(const json& params) {
    std::set<std::string> ids;
    for (const auto& key : params.value("updateKeys", json::array()))
        if (key.is_object() && key.contains("eventId")) ids.insert(id_text(key["eventId"]));
    return ids;
}

// Empty pieces are dropped and duplicates merge: "12,,34," gives {"12", "34"}. After the last
// comma, start equals the text's size, and the pass that follows finds no comma and ends the loop.
std::set<std::string> listed_ids(const std::string& text) {
    std::set<std::string> ids;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t comma = text.find(',', start);
        const std::string id = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!id.empty()) ids.insert(id);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return ids;
}

// Sport, competition, event and market nodes of the scenario's markets.
json navigation_of_markets(const ExchangeState& state) {
    json sports = json::array();
    // Finds the node with this type and id, or appends it, and returns its list of children. A
    // node keeps the name from the first market that created it. The reference points into
    // `parent`, and appending to `parent` later can invalidate it, so the loop below fetches its
    // references anew for each market.
    auto child = [](json& parent, const std::string& type, const std::string& id, const std::string& name) -> json& {
        for (auto& node : parent)
            if (node["type"] == type && node["id"] == id) return node["children"];
        parent.push_back({{"type", type}, {"id", id}, {"name", name}, {"children", json::array()}});
        return parent.back()["children"];
    };
    for (const auto& m : state.scenario.markets) {
        json& groups = child(sports, "EVENT_TYPE", m.event_type_id, m.event_type_name);
        json& events = child(groups, "GROUP", m.competition_id, m.competition_name);
        json& markets = child(events, "EVENT", m.event_id, m.event_name);
        markets.push_back({{"type", "MARKET"},
                           {"id", m.id},
                           {"name", m.name},
                           {"exchangeId", "1"},
                           {"marketType", m.market_type},
                           {"marketStartTime", m.start_time}});
    }
    return sports;
}

// Searching backwards from position 0 can match only at the start, so the rest of the text is not
// scanned.
bool starts_with(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }
bool ends_with(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

// The object test comes first because value() throws on other types. An unlisted method is
// reported through the third field, unknown_method, not as an exception code.
RpcOutcome call_scores(const ExchangeState& state, const std::string& method, const json& params) {
    if (!params.is_object()) return {json(), "INVALID_INPUT_DATA"};
    if (method == "ScoresAPING/v1.0/listScores")
        return {items_for(document(state, "tennisScores"), "eventId", update_key_ids(params)), ""};
    if (method == "ScoresAPING/v1.0/listIncidents")
        return {items_for(document(state, "incidents"), "eventId", update_key_ids(params)), ""};
    if (method == "ScoresAPING/v1.0/listRaceDetails") {
        std::set<std::string> ids;
        for (const auto& id : params.value("meetingIds", json::array())) ids.insert(id_text(id));
        return {items_for(document(state, "raceDetails"), "meetingId", ids), ""};
    }
    return {json(), "", true};
}

// No value means the request is not for these documents, and route then answers 404. A known path
// whose ids match nothing still gets a 200.
std::optional<HttpResponse> handle_sports_data(const ExchangeState& state, const HttpRequest& request) {
    if (request.method != "GET") return std::nullopt;
    const std::string path = request.path();
    const FormPairs query = decode_form(request.query());
    if (path == "/inplayservice/v1/eventTimelines") {
        const auto ids = listed_ids(form_value(query, "eventIds").value_or(""));
        return json_response(200, items_for(document(state, "eventTimelines"), "eventId", ids).dump());
    }
    if (path == "/inplayservice/v1/scoresAndBroadcast") {
        const auto ids = listed_ids(form_value(query, "eventIds").value_or(""));
        return json_response(200, items_for(document(state, "broadcasts"), "eventId", ids).dump());
    }
    if (starts_with(path, "/exchange/betting/rest/v1/") && ends_with(path, "/navigation/menu.json")) {
        const auto& data = state.scenario.sports_data;
        // A supplied navigation document becomes the root's children unchanged, whatever its type.
        json sports = data.contains("navigation") ? data["navigation"] : navigation_of_markets(state);
        return json_response(200,
                             json{{"type", "GROUP"}, {"name", "ROOT"}, {"id", 0}, {"children", std::move(sports)}}.dump());
    }
    if (ends_with(path, "/mapping/enriched-batch")) {
        const auto ids = listed_ids(form_value(query, "eventIds").value_or(""));
        json results = json::array();
        const json records = document(state, "logos");
        // Gives one result for each distinct id asked for, in the set's text order, so "10" comes
        // before "9". Only the first record of an id is used.
        for (const auto& id : ids) {
            json found = items_for(records, "betfairEventId", {id});
            if (found.empty()) {
                results.push_back({{"betfairEventId", id}, {"found", false}});
            } else {
                // Changes the filtered copy, so the scenario's record does not gain the key.
                found[0]["found"] = true;
                results.push_back(found[0]);
            }
        }
        return json_response(200, json{{"results", std::move(results)}}.dump());
    }
    if (path == "/loadRunnerChart") {
        const std::string market = form_value(query, "marketId").value_or("");
        const std::string selection = form_value(query, "selectionId").value_or("");
        // The first chart matching both ids answers; a chart without points gives an empty list,
        // as does a runner with no chart.
        for (const auto& chart : document(state, "runnerCharts")) {
            if (!chart.is_object() || id_text(chart.value("marketId", json())) != market ||
                id_text(chart.value("selectionId", json())) != selection)
                continue;
            return json_response(200, json{{"points", chart.value("points", json::array())}}.dump());
        }
        return json_response(200, json{{"points", json::array()}}.dump());
    }
    // Only the end of the path counts here, so the feed can sit under any prefix.
    if (ends_with(path, "/live")) return json_response(200, document(state, "liveFeed").dump());
    return std::nullopt;
}

}  // namespace fake_exchange
