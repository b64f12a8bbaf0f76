/*
 * Turns subscription requests, market state and book changes into the JSON of the stream, and
 * builds the deliberately broken lines. It keeps no connection state and sends nothing: clocks,
 * publish time and heartbeat interval come from the caller. For an image, market_change makes one
 * entry per market and market_image wraps the entries in messages; for a delta, market_delta makes
 * the entry alone. Both rely on add_runner_fields, where the subscription's field list decides
 * what is written.
 */
#include "fake_exchange/stream_protocol.h"

#include <algorithm>

#include "fake_exchange/price_ladder.h"

namespace fake_exchange::stream {
namespace {

using json = nlohmann::ordered_json;

bool wants(const Subscription& s, const char* field) { return s.fields.empty() || s.fields.count(field) > 0; }

// Starting from an empty array makes a ladder without levels come out as [] and not as null.
json ladder(const std::vector<PriceSize>& levels) {
    json out = json::array();
    for (const auto& l : levels) out.push_back({l.price, l.size});
    return out;
}

// The map yields its prices in ascending order, each once.
json changed_ladder(const std::map<double, double>& levels) {
    json out = json::array();
    for (const auto& [price, size] : levels) out.push_back({price, size});
    return out;
}

// Levels keyed by position from the best; a delta names every position, with 0 0 where the
// ladder is now shorter. An image lists what is there, in no particular order.
json depth_ladder(const std::vector<PriceSize>& levels, size_t depth, bool image) {
    json out = json::array();
    // A position is an index into levels, so the ladder must arrive best price first. Fewer than
    // depth levels are taken as they are.
    const std::vector<PriceSize> top(levels.begin(), levels.begin() + std::min(depth, levels.size()));
    if (image) {
        for (const auto& l : scrambled(top)) {
            // scrambled changes the order, so the position is looked up again by price. Comparing
            // doubles exactly relies on the prices being unaltered copies, and a price must occur
            // once in the ladder.
            const auto at = std::find_if(top.begin(), top.end(), [&](const PriceSize& t) { return t.price == l.price; });
            out.push_back({at - top.begin(), l.price, l.size});
        }
        return out;
    }
    for (size_t i = 0; i < depth; ++i) {
        // With depth 3 and two levels left, the delta ends in [2, 0, 0], which clears the third
        // position at the client.
        if (i < top.size()) out.push_back({i, top[i].price, top[i].size});
        else out.push_back({i, 0, 0});
    }
    return out;
}

// The runner's members in the order the exchange writes them.
void add_runner_fields(json& change, const Subscription& s, const RunnerView& r, bool image,
                       const RunnerDelta* delta) {
    if (wants(s, "EX_ALL_OFFERS")) {
        // delta is null for an image, so each condition here has to test image before it touches
        // delta.
        if (image || !delta->atb.empty()) change["atb"] = image ? ladder(scrambled(r.atb)) : changed_ladder(delta->atb);
        if (image || !delta->atl.empty()) change["atl"] = image ? ladder(scrambled(r.atl)) : changed_ladder(delta->atl);
    }
    if (wants(s, "EX_TRADED") && (image || !delta->trd.empty()))
        change["trd"] = image ? ladder(scrambled(r.trd)) : changed_ladder(delta->trd);
    // Both ladders are built from the same levels and differ in their member names only. An empty
    // field list selects both.
    for (const char* field : {"EX_BEST_OFFERS", "EX_BEST_OFFERS_DISP"}) {
        if (!wants(s, field)) continue;
        const bool display = std::string(field) == "EX_BEST_OFFERS_DISP";
        // A change at any price on this side sends the whole top of the ladder as it is after the
        // change, even when the changed price lies below the requested depth.
        if (image || !delta->atb.empty())
            change[display ? "bdatb" : "batb"] = depth_ladder(r.atb, s.ladder_levels, image);
        if (image || !delta->atl.empty())
            change[display ? "bdatl" : "batl"] = depth_ladder(r.atl, s.ladder_levels, image);
    }
    if (wants(s, "EX_LTP") && r.ltp && (image || delta->ltp_changed)) change["ltp"] = *r.ltp;
    // An image leaves out a volume of zero, while a delta sends whatever the changed volume is
    // now.
    if (wants(s, "EX_TRADED_VOL") && (image ? r.tv > 0 : delta->tv_changed)) change["tv"] = r.tv;
    // The id, and the handicap when it is not zero, are written without asking the field list.
    // market_delta counts on this to recognise a runner with nothing else to say.
    change["id"] = r.selection_id;
    if (r.handicap != 0) change["hc"] = r.handicap;
}

// A missing member and one of another type look the same to the caller, so a numeric clk in a
// subscription is ignored, not refused.
std::optional<std::string> text_member(const json& j, const char* key) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

}  // namespace

// Members that are absent keep the defaults of Subscription. A wrong type is an error for
// heartbeatMs, the filters and what is read from them, but is passed over for id,
// segmentationEnabled and the clocks.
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
        // An empty marketIds list ends up the same as no filter, because subscribed_to takes an
        // empty list as every market.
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
        if (const auto levels = data->find("ladderLevels"); levels != data->end()) {
            if (!levels->is_number_integer()) return util::err("ladderLevels is not an integer");
            // Out-of-range depths are moved to the nearest limit: 0 becomes 1 and 50 becomes 10.
            // The clamp works on the signed value, so -1 becomes 1 before the cast could turn it
            // into a huge size.
            s.ladder_levels = static_cast<size_t>(std::clamp<int64_t>(levels->get<int64_t>(), 1, 10));
        }
        if (const auto fields = data->find("fields"); fields != data->end()) {
            if (!fields->is_array()) return util::err("fields is not an array");
            for (const auto& f : *fields) {
                if (!f.is_string()) return util::err("field is not a string");
                // Names are not checked. An unknown one still makes the set non-empty, so on its
                // own it selects none of the optional members.
                s.fields.insert(f.get<std::string>());
            }
        }
    }
    return s;
}

// The line end is left to the caller, which adds it when queuing the bytes.
std::string connection_line(const std::string& connection_id) {
    return json{{"op", "connection"}, {"connectionId", connection_id}}.dump();
}

json success_status(int64_t id) {
    return {{"op", "status"}, {"id", id}, {"statusCode", "SUCCESS"}, {"connectionClosed", false}};
}

// The closed flag is only reported here; closing the connection is up to the sender.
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
    // A code without a text of its own serves as its own message, so a scenario can force codes
    // that are not listed above.
    return code;
}

std::string check_authentication(const json& request, const Credentials& credentials,
                                 const std::optional<std::string>& forced_error, size_t authenticated_now,
                                 size_t max_connections) {
    // A forced error wins before the request is looked at, so it also hides missing or wrong keys.
    if (forced_error) return *forced_error;
    const auto app_key = text_member(request, "appKey");
    const auto session = text_member(request, "session");
    if (!app_key || app_key->empty()) return "NO_APP_KEY";
    if (!session || session->empty()) return "NO_SESSION";
    if (*app_key != credentials.app_key) return "INVALID_APP_KEY";
    if (*session != credentials.session) return "INVALID_SESSION_INFORMATION";
    // The count does not include the connection now asking: with a limit of 2 and two already
    // authenticated, 2 >= 2 refuses the third.
    if (authenticated_now >= max_connections) return "MAX_CONNECTION_LIMIT_EXCEEDED";
    return "";
}

json market_definition(const Market& market) {
    json runners = json::array();
    for (size_t i = 0; i < market.runners.size(); ++i) {
        const Runner& r = market.runners[i];
        // Priorities follow the order of the runners in the market and start at 1.
        json runner = {{"status", r.status}, {"sortPriority", i + 1}, {"id", r.selection_id}};
        if (r.handicap != 0) runner["hc"] = r.handicap;
        runners.push_back(std::move(runner));
    }
    // The start time fills marketTime, suspendTime and openDate alike; only settledTime, added
    // below when known, is separate.
    json definition = {{"bspMarket", false},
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
            {"betDelay", market.bet_delay},
            {"status", market.status},
            {"runners", std::move(runners)},
            {"regulators", {"MR_INT"}},
            {"countryCode", market.country_code},
            {"discountAllowed", true},
            {"timezone", market.timezone},
            {"openDate", market.start_time},
            {"version", market.version},
            {"priceLadderDefinition", {{"type", "CLASSIC"}}}};
    if (market.settled_time) definition["settledTime"] = *market.settled_time;
    return definition;
}

bool subscribed_to(const Subscription& s, const std::string& market_id) {
    return s.market_ids.empty() || std::find(s.market_ids.begin(), s.market_ids.end(), market_id) != s.market_ids.end();
}

json market_change(const Market& market, const std::vector<RunnerView>& runners, const Subscription& s) {
    json mc = {{"id", market.id}};
    if (wants(s, "EX_MARKET_DEF")) mc["marketDefinition"] = market_definition(market);
    json rc = json::array();
    double market_tv = 0;
    for (const auto& r : runners) {
        json change = json::object();
        add_runner_fields(change, s, r, true, nullptr);
        market_tv += r.tv;
        rc.push_back(std::move(change));
    }
    mc["rc"] = std::move(rc);
    mc["img"] = true;
    // Adding doubles leaves tails such as 0.1 + 0.2 = 0.30000000000000004, so the sum goes through
    // round2 before it is written.
    if (wants(s, "EX_TRADED_VOL")) mc["tv"] = round2(market_tv);
    return mc;
}

json market_delta(const MarketDelta& delta, const Subscription& s) {
    // The nullptr becomes a JSON null, which callers must test for before adding the entry to a
    // message.
    if (!subscribed_to(s, delta.market_id)) return nullptr;
    json mc = {{"id", delta.market_id}};
    if (delta.definition && wants(s, "EX_MARKET_DEF")) mc["marketDefinition"] = *delta.definition;
    json rc = json::array();
    for (const auto& d : delta.runners) {
        json change = json::object();
        add_runner_fields(change, s, d.after, false, &d);
        // A runner's change holds its id, plus hc for a handicap other than zero. With just those
        // one or two members nothing the client asked for has changed, and the runner is left out;
        // an added ltp makes it 2 > 1 and keeps it.
        if (change.size() > (d.after.handicap != 0 ? 2u : 1u)) rc.push_back(std::move(change));
    }
    if (!rc.empty()) mc["rc"] = std::move(rc);
    if (delta.tv && wants(s, "EX_TRADED_VOL")) mc["tv"] = *delta.tv;
    // The same test for the market: with nothing but its id there is nothing to send.
    return mc.size() > 1 ? mc : json(nullptr);
}

std::vector<json> market_image(json all, const Subscription& subscription, size_t segment_markets,
                               const std::string& initial_clk, const std::string& clk, int64_t heartbeat_ms,
                               int64_t pt) {    const bool segmented =
        subscription.segmentation_enabled && segment_markets > 0 && all.size() > segment_markets;
    // Segments need the client's consent, a configured size and more markets than fit in one. A
    // segmented image therefore has at least two messages, so its first and last differ. The lower
    // limit of 1 keeps per usable when no market matches.
    const size_t per = segmented ? segment_markets : std::max<size_t>(all.size(), 1);
    // Rounds up: 5 markets in segments of 2 give (5 + 2 - 1) / 2 = 3 messages with 2, 2 and 1
    // entries. Without segments there is one message even for an empty image.
    const size_t count = segmented ? (all.size() + per - 1) / per : 1;
    std::vector<json> out;
    for (size_t i = 0; i < count; ++i) {
        json mcm = {{"op", "mcm"}, {"id", subscription.id}};
        const bool first = i == 0, last = i + 1 == count;
        // The initialClk comes with the first message and clk with the last, so a client that has
        // read only part of the image has no clk for it yet.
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

// The names must stay in step with the branches of line_fault, which refuses any other.
const std::vector<std::string>& line_fault_names() {
    static const std::vector<std::string> names{"invalid_json", "invalid_utf8", "blank_line",
                                                "lf_only",      "split_line",   "huge_line"};
    return names;
}

util::Result<FaultBytes> line_fault(const std::string& name, const std::string& clk, int64_t pt) {
    const std::string heartbeat = json{{"op", "mcm"}, {"id", 2}, {"clk", clk}, {"pt", pt}, {"ct", "HEARTBEAT"}}.dump();
    // The text stops where the value of clk should follow, so the line has a proper end but does
    // not parse.
    if (name == "invalid_json") return FaultBytes{R"({"op":"mcm","id":2,"clk":)" "\r\n"};
    // Byte C3 needs a continuation byte after it and 28 is none; FF never occurs in UTF-8. The
    // line is put together by hand because dump() throws on such text by default.
    if (name == "invalid_utf8")
        return FaultBytes{R"({"op":"mcm","id":2,"clk":")" + clk + R"(","pt":)" + std::to_string(pt) +
                          R"(,"ct":"HEARTBEAT","note":"bad )" "\xC3\x28\xFF" R"("})" "\r\n"};
    if (name == "blank_line") return FaultBytes{"\r\n"};
    if (name == "lf_only") return FaultBytes{heartbeat + "\n"};
    // The bytes themselves are a valid line; the flag asks the writer to send them in two parts.
    if (name == "split_line") return FaultBytes{heartbeat + "\r\n", true};
    if (name == "huge_line") {
        // A valid delta with a deep ladder, padded with white space to the exact size.
        json atb = json::array();
        for (int i = 0; i < 15'000; ++i) atb.push_back({1000 + i, 2.5});
        json mcm = {{"op", "mcm"}, {"id", 2}, {"clk", clk}, {"pt", pt},
                    {"mc", {{{"id", "1.0"}, {"rc", {{{"id", 1}, {"atb", std::move(atb)}}}}}}}};
        std::string text = mcm.dump();
        // Room is kept for the two bytes of the line end. Without this check a longer template
        // would make the unsigned subtraction below wrap around.
        if (text.size() + 2 > huge_line_bytes) return util::err("huge line template too large");
        // The spaces go in before the last closing brace, where JSON allows them. The text grows
        // to 299,998 bytes and reaches 300,000 with the line end.
        text.insert(text.size() - 1, std::string(huge_line_bytes - 2 - text.size(), ' '));
        return FaultBytes{text + "\r\n"};
    }
    return util::err("unknown line fault '" + name + "'");
}

}  // namespace fake_exchange::stream
