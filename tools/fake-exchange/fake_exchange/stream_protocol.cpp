#include "fake_exchange/stream_protocol.h"

#include <algorithm>

namespace fake_exchange::stream {
namespace {

using json = nlohmann::ordered_json;

bool wants(const Subscription& s, const char* field) { return s.fields.empty() || s.fields.count(field) > 0; }

json ladder(const std::vector<PriceSize>& levels) {
    json out = json::array();
    for (const auto& l : levels) out.push_back({l.price, l.size});
    return out;
}

json depth_ladder(const std::vector<PriceSize>& levels, size_t depth) {
    json out = json::array();
    for (size_t i = 0; i < levels.size() && i < depth; ++i) out.push_back({i, levels[i].price, levels[i].size});
    return out;
}

std::optional<std::string> text_member(const json& j, const char* key) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

}  // namespace

util::Result<Subscription> parse_subscription(const json& request) {
    Subscription s;
    if (const auto id = request.find("id"); id != request.end() && id->is_number_integer()) s.id = id->get<int64_t>();
    if (const auto hb = request.find("heartbeatMs"); hb != request.end()) {
        if (!hb->is_number_integer()) return util::err("heartbeatMs is not an integer");
        s.heartbeat_ms = hb->get<int64_t>();
    }
    if (const auto seg = request.find("segmentationEnabled"); seg != request.end() && seg->is_boolean())
        s.segmentation_enabled = seg->get<bool>();
    s.initial_clk = text_member(request, "initialClk");
    s.clk = text_member(request, "clk");
    if (const auto filter = request.find("marketFilter"); filter != request.end()) {
        if (!filter->is_object()) return util::err("marketFilter is not an object");
        if (const auto ids = filter->find("marketIds"); ids != filter->end()) {
            if (!ids->is_array()) return util::err("marketIds is not an array");
            for (const auto& id : *ids) {
                if (!id.is_string()) return util::err("market id is not a string");
                s.market_ids.push_back(id.get<std::string>());
            }
        }
    }
    if (const auto data = request.find("marketDataFilter"); data != request.end()) {
        if (!data->is_object()) return util::err("marketDataFilter is not an object");
        if (const auto fields = data->find("fields"); fields != data->end()) {
            if (!fields->is_array()) return util::err("fields is not an array");
            for (const auto& f : *fields) {
                if (!f.is_string()) return util::err("field is not a string");
                s.fields.insert(f.get<std::string>());
            }
        }
    }
    return s;
}

std::string connection_line(const std::string& connection_id) {
    return json{{"op", "connection"}, {"connectionId", connection_id}}.dump();
}

json success_status(int64_t id) {
    return {{"op", "status"}, {"id", id}, {"statusCode", "SUCCESS"}, {"connectionClosed", false}};
}

json failure_status(int64_t id, const std::string& code, const std::string& message, bool closed,
                    const std::string& connection_id) {
    return {{"op", "status"},         {"id", id},
            {"statusCode", "FAILURE"}, {"errorCode", code},
            {"errorMessage", message}, {"connectionClosed", closed},
            {"connectionId", connection_id}};
}

std::string error_message(const std::string& code) {
    if (code == "INVALID_SESSION_INFORMATION") return "Invalid session information";
    if (code == "INVALID_APP_KEY") return "Invalid application key";
    if (code == "NO_APP_KEY") return "No application key";
    if (code == "NO_SESSION") return "No session";
    if (code == "NOT_AUTHORIZED") return "AppKey is not configured for service";
    if (code == "MAX_CONNECTION_LIMIT_EXCEEDED") return "You have exceeded your max connection limit";
    if (code == "INVALID_CLOCK") return "Invalid clock";
    if (code == "INVALID_INPUT") return "Invalid input";
    if (code == "INVALID_REQUEST") return "Invalid request";
    return code;
}

std::string check_authentication(const json& request, const Credentials& credentials,
                                 const std::optional<std::string>& forced_error, size_t authenticated_now,
                                 size_t max_connections) {
    if (forced_error) return *forced_error;
    const auto app_key = text_member(request, "appKey");
    const auto session = text_member(request, "session");
    if (!app_key || app_key->empty()) return "NO_APP_KEY";
    if (!session || session->empty()) return "NO_SESSION";
    if (*app_key != credentials.app_key) return "INVALID_APP_KEY";
    if (*session != credentials.session) return "INVALID_SESSION_INFORMATION";
    if (authenticated_now >= max_connections) return "MAX_CONNECTION_LIMIT_EXCEEDED";
    return "";
}

json market_definition(const Market& market) {
    json runners = json::array();
    for (size_t i = 0; i < market.runners.size(); ++i)
        runners.push_back({{"status", "ACTIVE"}, {"sortPriority", i + 1}, {"id", market.runners[i].selection_id}});
    return {{"bspMarket", false},
            {"turnInPlayEnabled", true},
            {"persistenceEnabled", true},
            {"marketBaseRate", 5},
            {"eventId", market.event_id},
            {"eventTypeId", market.event_type_id},
            {"numberOfWinners", 1},
            {"bettingType", "ODDS"},
            {"marketType", market.market_type},
            {"marketTime", market.start_time},
            {"suspendTime", market.start_time},
            {"bspReconciled", false},
            {"complete", true},
            {"inPlay", market.in_play},
            {"crossMatching", true},
            {"runnersVoidable", false},
            {"numberOfActiveRunners", market.runners.size()},
            {"betDelay", market.in_play ? 5 : 0},
            {"status", market.status},
            {"runners", std::move(runners)},
            {"regulators", {"MR_INT"}},
            {"countryCode", market.country_code},
            {"discountAllowed", true},
            {"timezone", market.timezone},
            {"openDate", market.start_time},
            {"version", 1000},
            {"priceLadderDefinition", {{"type", "CLASSIC"}}}};
}

json market_change(const Market& market, const Subscription& s) {
    json mc = {{"id", market.id}};
    if (wants(s, "EX_MARKET_DEF")) mc["marketDefinition"] = market_definition(market);
    json rc = json::array();
    double market_tv = 0;
    for (const auto& r : market.runners) {
        json change = json::object();
        if (wants(s, "EX_ALL_OFFERS")) {
            change["atb"] = ladder(r.available_to_back);
            change["atl"] = ladder(r.available_to_lay);
        }
        if (wants(s, "EX_BEST_OFFERS_DISP")) {
            change["bdatb"] = depth_ladder(r.available_to_back, 3);
            change["bdatl"] = depth_ladder(r.available_to_lay, 3);
        }
        if (wants(s, "EX_BEST_OFFERS")) {
            change["batb"] = depth_ladder(r.available_to_back, 3);
            change["batl"] = depth_ladder(r.available_to_lay, 3);
        }
        if (wants(s, "EX_TRADED") && r.last_price_traded && r.total_matched > 0)
            change["trd"] = json::array({{*r.last_price_traded, r.total_matched}});
        if (wants(s, "EX_TRADED_VOL")) change["tv"] = r.total_matched;
        if (wants(s, "EX_LTP") && r.last_price_traded) change["ltp"] = *r.last_price_traded;
        change["id"] = r.selection_id;
        market_tv += r.total_matched;
        rc.push_back(std::move(change));
    }
    mc["rc"] = std::move(rc);
    mc["img"] = true;
    if (wants(s, "EX_TRADED_VOL")) mc["tv"] = market_tv;
    return mc;
}

std::vector<json> market_image(const std::vector<const Market*>& markets, const Subscription& subscription,
                               size_t segment_markets, const std::string& initial_clk, const std::string& clk,
                               int64_t heartbeat_ms, int64_t pt) {
    json all = json::array();
    for (const Market* m : markets) all.push_back(market_change(*m, subscription));
    const bool segmented =
        subscription.segmentation_enabled && segment_markets > 0 && all.size() > segment_markets;
    const size_t per = segmented ? segment_markets : std::max<size_t>(all.size(), 1);
    const size_t count = segmented ? (all.size() + per - 1) / per : 1;
    std::vector<json> out;
    for (size_t i = 0; i < count; ++i) {
        json mcm = {{"op", "mcm"}, {"id", subscription.id}};
        const bool first = i == 0, last = i + 1 == count;
        if (first) mcm["initialClk"] = initial_clk;
        if (last) mcm["clk"] = clk;
        mcm["conflateMs"] = 0;
        mcm["heartbeatMs"] = heartbeat_ms;
        mcm["pt"] = pt;
        mcm["ct"] = "SUB_IMAGE";
        if (segmented) mcm["segmentType"] = first ? "SEG_START" : last ? "SEG_END" : "SEG";
        json mc = json::array();
        for (size_t j = i * per; j < all.size() && j < (i + 1) * per; ++j) mc.push_back(all[j]);
        mcm["mc"] = std::move(mc);
        out.push_back(std::move(mcm));
    }
    return out;
}

const std::vector<std::string>& line_fault_names() {
    static const std::vector<std::string> names{"invalid_json", "invalid_utf8", "blank_line",
                                                "lf_only",      "split_line",   "huge_line"};
    return names;
}

util::Result<FaultBytes> line_fault(const std::string& name, const std::string& clk, int64_t pt) {
    const std::string heartbeat = json{{"op", "mcm"}, {"id", 2}, {"clk", clk}, {"pt", pt}, {"ct", "HEARTBEAT"}}.dump();
    if (name == "invalid_json") return FaultBytes{R"({"op":"mcm","id":2,"clk":)" "\r\n"};
    if (name == "invalid_utf8")
        return FaultBytes{R"({"op":"mcm","id":2,"clk":")" + clk + R"(","pt":)" + std::to_string(pt) +
                          R"(,"ct":"HEARTBEAT","note":"bad )" "\xC3\x28\xFF" R"("})" "\r\n"};
    if (name == "blank_line") return FaultBytes{"\r\n"};
    if (name == "lf_only") return FaultBytes{heartbeat + "\n"};
    if (name == "split_line") return FaultBytes{heartbeat + "\r\n", true};
    if (name == "huge_line") {
        // A valid delta with a deep ladder, padded with white space to the exact size.
        json atb = json::array();
        for (int i = 0; i < 15'000; ++i) atb.push_back({1000 + i, 2.5});
        json mcm = {{"op", "mcm"}, {"id", 2}, {"clk", clk}, {"pt", pt},
                    {"mc", {{{"id", "1.0"}, {"rc", {{{"id", 1}, {"atb", std::move(atb)}}}}}}}};
        std::string text = mcm.dump();
        if (text.size() + 2 > huge_line_bytes) return util::err("huge line template too large");
        text.insert(text.size() - 1, std::string(huge_line_bytes - 2 - text.size(), ' '));
        return FaultBytes{text + "\r\n"};
    }
    return util::err("unknown line fault '" + name + "'");
}

}  // namespace fake_exchange::stream
