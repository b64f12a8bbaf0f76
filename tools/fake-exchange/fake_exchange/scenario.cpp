/*
 * Turns a scenario's JSON into the values the fake exchange runs on. load_scenario reads and
 * parses a file, then hands the document to parse_scenario, which leaves the larger sections to
 * private parsers. Each of those refuses unknown keys first, then fills a struct whose defaults
 * stand where an optional key is absent. The private parsers report bad input by throwing;
 * parse_scenario and parse_market_move catch that and return an error Result instead. Markets have
 * to be parsed before moves, because a move is checked against them.
 */
#include "fake_exchange/scenario.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <stdexcept>

#include "fake_exchange/price_ladder.h"
#include "fake_exchange/stream_protocol.h"

namespace fake_exchange {
namespace {

using nlohmann::json;

// Thrown for rules the JSON library cannot check. As a std::runtime_error it is taken by the same
// catch of std::exception as the library's own type and missing-key errors.
struct Invalid : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The object test matters because find and contains on, say, an array just report nothing found,
// so the settings would quietly keep their defaults. A new setting needs its name in the caller's
// list as well as a line that reads it.
void check_keys(const json& j, std::initializer_list<const char*> allowed, const std::string& where) {
    if (!j.is_object()) throw Invalid(where + " must be an object");
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (const char* a : allowed) known = known || key == a;
        if (!known) throw Invalid("unknown key '" + key + "' in " + where);
    }
}

// An absent key and a null both leave `out` as it was, which is how struct defaults survive. A
// value that cannot be converted throws from get before `out` is touched.
template <class T>
void read(const json& j, const char* key, T& out) {
    if (const auto it = j.find(key); it != j.end() && !it->is_null()) out = it->get<T>();
}

// Takes whole milliseconds. Unlike read, it does not skip null: converting null to an integer
// throws, so the input is refused.
void read_ms(const json& j, const char* key, std::chrono::milliseconds& out) {
    if (const auto it = j.find(key); it != j.end()) out = std::chrono::milliseconds(it->get<int64_t>());
}

// [[price, size], ...] kept as the book keeps a side: highest first when `descending`.
std::vector<PriceSize> ladder(const json& j, bool descending) {
    std::vector<PriceSize> out;
    // Levels go in through set_level, so the file may list them in whatever order. Prices are
    // rounded first, so 2.004 and 2.0 name the same level, while sizes are taken as given. A level
    // with fewer than two entries makes at() throw.
    for (const auto& level : j) set_level(out, round2(level.at(0).get<double>()), level.at(1).get<double>(), descending);
    return out;
}

// selectionId is the one required key: at() throws when it is missing. The contains tests below
// are needed because operator[] on a const json is undefined for an absent key.
Runner parse_runner(const json& j) {
    check_keys(j, {"selectionId", "runnerName", "handicap", "status", "availableToBack", "availableToLay",
                   "tradedVolume", "lastPriceTraded", "totalMatched"},
               "a runner");
    Runner r;
    r.selection_id = j.at("selectionId").get<int64_t>();
    read(j, "runnerName", r.name);
    read(j, "handicap", r.handicap);
    read(j, "status", r.status);
    // Back prices are kept highest first and lay prices lowest first, which puts the best price at
    // the front on both sides.
    if (j.contains("availableToBack")) r.available_to_back = ladder(j["availableToBack"], true);
    if (j.contains("availableToLay")) r.available_to_lay = ladder(j["availableToLay"], false);
    if (j.contains("lastPriceTraded")) r.last_price_traded = j["lastPriceTraded"].get<double>();
    read(j, "totalMatched", r.total_matched);
    if (j.contains("tradedVolume")) {
        // When given, tradedVolume decides the total: [[2.0, 10.5], [2.02, 4.25]] makes
        // total_matched 14.75. A totalMatched beside it must agree to within 0.005, so 14.75
        // passes and 14.7 is refused. Without tradedVolume, totalMatched stands as read.
        r.traded = ladder(j["tradedVolume"], false);
        double total = 0;
        for (const auto& l : r.traded) total += l.size;
        if (j.contains("totalMatched") && std::abs(round2(total) - r.total_matched) > 0.005)
            throw Invalid("runner " + std::to_string(r.selection_id) + ": totalMatched is not the sum of tradedVolume");
        // Written even if totalMatched was absent, so the runner's total and its traded levels
        // agree.
        r.total_matched = round2(total);
    }
    return r;
}

// Checks only the shape of the entry. Whether the market has such a runner is tested by parse_move
// afterwards, since the market is not known here.
RunnerMove parse_runner_move(const json& j) {
    check_keys(j, {"selectionId", "handicap", "availableToBack", "availableToLay", "traded", "walkTicks"},
               "a move's runner");
    RunnerMove r;
    r.selection_id = j.at("selectionId").get<int64_t>();
    read(j, "handicap", r.handicap);
    if (j.contains("availableToBack")) r.available_to_back = ladder(j["availableToBack"], true);
    if (j.contains("availableToLay")) r.available_to_lay = ladder(j["availableToLay"], false);
    if (j.contains("traded")) r.traded = ladder(j["traded"], false);
    read(j, "walkTicks", r.walk_ticks);
    return r;
}

// Throws at the first rule broken, so a move naming an unlisted market or runner is reported while
// parsing and not when the move falls due. `markets` must already be complete.
MarketMove parse_move(const json& j, const std::vector<Market>& markets) {
    check_keys(j, {"afterMs", "repeat", "everyMs", "marketId", "status", "inPlay", "betDelay", "runners", "winners"},
               "a move");
    MarketMove m;
    read_ms(j, "afterMs", m.after);
    read(j, "repeat", m.repeat);
    read_ms(j, "everyMs", m.every);
    // Both ends are included: 1 and 10000 pass, 0 and 10001 are refused.
    if (m.repeat < 1 || m.repeat > 10'000) throw Invalid("a move's repeat must be 1 to 10000");
    m.market_id = j.at("marketId").get<std::string>();
    // The iterator is used again by the `known` lambda below, so it must be tested against end()
    // before any runner or winner is looked up.
    const auto market = std::find_if(markets.begin(), markets.end(), [&](const Market& x) { return x.id == m.market_id; });
    if (market == markets.end()) throw Invalid("a move names market " + m.market_id + ", which the scenario lacks");
    // Status, inPlay and betDelay are assigned only when the move names them, so a key left out
    // can be told from one that was given.
    if (j.contains("status")) {
        m.status = j["status"].get<std::string>();
        if (*m.status != "OPEN" && *m.status != "SUSPENDED" && *m.status != "CLOSED" && *m.status != "INACTIVE")
            throw Invalid("a move's status must be OPEN, SUSPENDED, CLOSED or INACTIVE");
    }
    if (j.contains("inPlay")) m.in_play = j["inPlay"].get<bool>();
    if (j.contains("betDelay")) m.bet_delay = j["betDelay"].get<int>();
    for (const auto& r : j.value("runners", json::array())) m.runners.push_back(parse_runner_move(r));
    read(j, "winners", m.winners);
    // A runner is identified by selection id and handicap together. Handicaps are compared
    // exactly, so a move has to repeat the number the market uses.
    auto known = [&](int64_t id, double hc) {
        return std::any_of(market->runners.begin(), market->runners.end(),
                           [&](const Runner& r) { return r.selection_id == id && r.handicap == hc; });
    };
    for (const auto& r : m.runners)
        if (!known(r.selection_id, r.handicap)) throw Invalid("a move names runner " + std::to_string(r.selection_id) + ", which market " + m.market_id + " lacks");
    // Winners are plain selection ids, so they are looked up at handicap 0; a runner listed only
    // at handicap -1.5 does not match.
    for (const int64_t w : m.winners)
        if (!known(w, 0)) throw Invalid("a move names winner " + std::to_string(w) + ", which market " + m.market_id + " lacks");
    return m;
}

// marketId is required, and so is selectionId in each listed runner. A market without runners is
// accepted, because value() then supplies an empty list.
Market parse_market(const json& j) {
    check_keys(j, {"marketId", "marketName", "marketType", "status", "inPlay", "marketStartTime", "betDelay",
                   "betDelayModels", "event", "eventType", "competition", "runners"},
               "a market");
    Market m;
    m.id = j.at("marketId").get<std::string>();
    read(j, "marketName", m.name);
    read(j, "marketType", m.market_type);
    read(j, "status", m.status);
    read(j, "inPlay", m.in_play);
    read(j, "marketStartTime", m.start_time);
    read(j, "betDelay", m.bet_delay);
    read(j, "betDelayModels", m.bet_delay_models);
    // The event, eventType and competition objects are flattened into fields of the market itself;
    // navigation_of_markets later builds its tree from those ids and names.
    if (const auto e = j.find("event"); e != j.end()) {
        check_keys(*e, {"id", "name", "countryCode", "timezone", "venue"}, "a market's event");
        read(*e, "id", m.event_id);
        read(*e, "name", m.event_name);
        read(*e, "countryCode", m.country_code);
        read(*e, "timezone", m.timezone);
        read(*e, "venue", m.venue);
    }
    if (const auto t = j.find("eventType"); t != j.end()) {
        check_keys(*t, {"id", "name"}, "a market's eventType");
        read(*t, "id", m.event_type_id);
        read(*t, "name", m.event_type_name);
    }
    if (const auto c = j.find("competition"); c != j.end()) {
        check_keys(*c, {"id", "name"}, "a market's competition");
        read(*c, "id", m.competition_id);
        read(*c, "name", m.competition_name);
    }
    for (const auto& r : j.value("runners", json::array())) m.runners.push_back(parse_runner(r));
    return m;
}

// A replay file can sit beside the scenario and be given by its bare name. With an empty `base`, a
// relative path stays relative to the working directory.
std::filesystem::path resolve(const std::filesystem::path& base, const std::string& file) {
    const std::filesystem::path p(file);
    return p.is_absolute() ? p : base / p;
}

// Reads the settings first, then the optional replay, then the script steps in file order, which
// is the order s.script keeps.
StreamSettings parse_stream(const json& j, const std::filesystem::path& base) {
    check_keys(j, {"maxConnections", "authError", "answerHeartbeats", "heartbeatReplyDelayMs", "minHeartbeatMs",
                   "segmentMarkets", "knownClocks", "replay", "script"},
               "stream");
    StreamSettings s;
    read(j, "maxConnections", s.max_connections);
    // A null means the same as leaving authError out; without that test, get would throw on it.
    if (j.contains("authError") && !j["authError"].is_null()) s.auth_error = j["authError"].get<std::string>();
    read(j, "answerHeartbeats", s.answer_heartbeats);
    read_ms(j, "heartbeatReplyDelayMs", s.heartbeat_reply_delay);
    read_ms(j, "minHeartbeatMs", s.min_heartbeat);
    read(j, "segmentMarkets", s.segment_markets);
    read(j, "knownClocks", s.known_clocks);
    // Once a replay section exists, its file is required. s.replay is assigned only after the
    // checks on speed and interval have passed.
    if (const auto r = j.find("replay"); r != j.end()) {
        check_keys(*r, {"file", "intervalMs", "maxLines", "speed", "fromLine"}, "stream.replay");
        Replay replay;
        replay.file = resolve(base, r->at("file").get<std::string>()).string();
        read_ms(*r, "intervalMs", replay.interval);
        read(*r, "maxLines", replay.max_lines);
        read(*r, "speed", replay.speed);
        read(*r, "fromLine", replay.from_line);
        // The negated comparison refuses NaN as well as negative speeds; 0 is allowed.
        if (!(replay.speed >= 0)) throw Invalid("stream.replay.speed must be 0 or more");
        // The two ways of pacing exclude each other only when both are positive: speed 0 with
        // intervalMs 200 passes, speed 2 with intervalMs 200 does not.
        if (replay.speed > 0 && replay.interval.count() > 0)
            throw Invalid("stream.replay takes either intervalMs or speed, not both");
        s.replay = replay;
    }
    for (const auto& step : j.value("script", json::array())) {
        check_keys(step, {"afterMs", "line", "raw", "lineFault", "stall"}, "a stream.script step");
        ScriptStep st;
        read_ms(step, "afterMs", st.after);
        if (step.contains("line")) st.line = step["line"];
        if (step.contains("raw")) st.raw = step["raw"].get<std::string>();
        if (step.contains("lineFault")) {
            st.line_fault = step["lineFault"].get<std::string>();
            // Calls line_fault with blank arguments merely to learn whether the name is known;
            // what it produces is dropped. A misspelt fault thus fails at load and not in the
            // middle of a stream.
            if (!stream::line_fault(*st.line_fault, "", 0)) throw Invalid("unknown lineFault '" + *st.line_fault + "'");
        }
        read(step, "stall", st.stall);
        // A step has to carry at least one of the four, and may combine several. An afterMs on its
        // own does not count.
        if (!st.line && !st.raw && !st.line_fault && !st.stall)
            throw Invalid("a stream.script step needs line, raw, lineFault or stall");
        s.script.push_back(std::move(st));
    }
    return s;
}

// An absent delivery means query, but an unknown word is refused and does not fall back to it.
SsoSettings parse_sso(const json& j) {
    check_keys(j, {"delivery", "autoLogin", "loginError", "lastLoginDate"}, "sso");
    SsoSettings s;
    const std::string delivery = j.value("delivery", "query");
    if (delivery == "query") s.delivery = LoginDelivery::query;
    else if (delivery == "fragment") s.delivery = LoginDelivery::fragment;
    else if (delivery == "cookie") s.delivery = LoginDelivery::cookie;
    else throw Invalid("sso.delivery must be query, fragment or cookie");
    read(j, "autoLogin", s.auto_login);
    if (j.contains("loginError") && !j["loginError"].is_null()) s.login_error = j["loginError"].get<std::string>();
    if (j.contains("lastLoginDate") && !j["lastLoginDate"].is_null())
        s.last_login_date = j["lastLoginDate"].get<std::string>();
    return s;
}

// kind is the only required key, and service falls back to https. The remaining keys are read the
// same way whatever the kind is.
FaultRule parse_fault(const json& j) {
    check_keys(j, {"service", "kind", "path", "method", "bodyContains", "status", "body", "location", "delayMs", "times"},
               "a fault");
    FaultRule f;
    const std::string service = j.value("service", "https");
    if (service == "stream") f.service = Service::stream;
    else if (service == "https") f.service = Service::https;
    else throw Invalid("a fault's service must be stream or https");
    auto kind = fault_kind_from_name(j.at("kind").get<std::string>());
    // fault_kind_from_name reports failure through its Result, so the error is thrown on as
    // Invalid to reach the same catch as other bad input.
    if (!kind) throw Invalid(kind.error());
    f.kind = *kind;
    read(j, "path", f.path_prefix);
    read(j, "method", f.rpc_method);
    read(j, "bodyContains", f.body_contains);
    read(j, "status", f.status);
    read(j, "body", f.body);
    read(j, "location", f.location);
    read_ms(j, "delayMs", f.delay);
    read(j, "times", f.times);
    return f;
}

}  // namespace

// Compares the whole name, case included, with each row of the table. A FaultKind without a row
// here cannot be chosen by a scenario, so a new one has to be added to the table too.
util::Result<FaultKind> fault_kind_from_name(const std::string& name) {
    static const std::pair<const char*, FaultKind> kinds[] = {
        {"refuse", FaultKind::refuse},
        {"no_handshake", FaultKind::no_handshake},
        {"untrusted_certificate", FaultKind::untrusted_certificate},
        {"wrong_name", FaultKind::wrong_name},
        {"close_on_accept", FaultKind::close_on_accept},
        {"reset_on_accept", FaultKind::reset_on_accept},
        {"slow_reader", FaultKind::slow_reader},
        {"stall_after_request", FaultKind::stall_after_request},
        {"close_after_request", FaultKind::close_after_request},
        {"close_after_execute", FaultKind::close_after_execute},
        {"reset_after_request", FaultKind::reset_after_request},
        {"http_status", FaultKind::http_status},
        {"empty_body", FaultKind::empty_body},
        {"invalid_body", FaultKind::invalid_body},
        {"truncated_body", FaultKind::truncated_body},
        {"redirect", FaultKind::redirect},
        {"delay", FaultKind::delay},
    };
    for (const auto& [n, k] : kinds)
        if (name == n) return k;
    return util::err("unknown fault kind '" + name + "'");
}

// Stops at the first problem and returns its message, so the caller gets either a complete
// Scenario or an error, not a partly filled one.
util::Result<Scenario> parse_scenario(const json& document, const std::filesystem::path& base_dir) {
    try {
        check_keys(document, {"hostNames", "streamPort", "httpsPort", "lifetimeMs", "credentials", "markets", "stream",
                              "sso", "account", "rpc", "faults", "moves", "sportsData"},
                   "the scenario");
        Scenario s;
        // Has to come before the account section is read, because funds and details given there
        // are merged over these values.
        s.account = default_account();
        read(document, "hostNames", s.host_names);
        read(document, "streamPort", s.stream_port);
        read(document, "httpsPort", s.https_port);
        read_ms(document, "lifetimeMs", s.lifetime);
        if (s.lifetime.count() <= 0) throw Invalid("lifetimeMs must be positive");
        if (const auto c = document.find("credentials"); c != document.end()) {
            check_keys(*c, {"appKey", "session", "username", "password"}, "credentials");
            read(*c, "appKey", s.credentials.app_key);
            read(*c, "session", s.credentials.session);
            read(*c, "username", s.credentials.username);
            read(*c, "password", s.credentials.password);
        }
        // Leaving markets out gives the one sample market, but an empty list gives none, and then
        // each entry in moves is refused.
        if (const auto m = document.find("markets"); m != document.end())
            for (const auto& market : *m) s.markets.push_back(parse_market(market));
        else
            s.markets.push_back(sample_market());
        if (const auto st = document.find("stream"); st != document.end()) s.stream = parse_stream(*st, base_dir);
        if (const auto sso = document.find("sso"); sso != document.end()) s.sso = parse_sso(*sso);
        if (const auto a = document.find("account"); a != document.end()) {
            check_keys(*a, {"funds", "details", "statement", "currencyRates"}, "account");
            // update replaces the top-level keys that are given and keeps the others; a nested
            // object is replaced whole. statement and currencyRates are not merged but taken over
            // entirely.
            if (a->contains("funds")) s.account.funds.update((*a)["funds"]);
            if (a->contains("details")) s.account.details.update((*a)["details"]);
            if (a->contains("statement")) s.account.statement = (*a)["statement"];
            if (a->contains("currencyRates")) s.account.currency_rates = (*a)["currencyRates"];
        }
        if (const auto r = document.find("rpc"); r != document.end()) {
            check_keys(*r, {"results", "errors", "clearedOrders"}, "rpc");
            // Kept in named variables because value() returns a temporary and items() only refers
            // to it; looping over value(...).items() directly could read a destroyed object.
            const json results = r->value("results", json::object());
            const json errors = r->value("errors", json::object());
            for (const auto& [method, result] : results.items()) s.rpc_results[method] = result;
            for (const auto& [method, code] : errors.items()) s.rpc_errors[method] = code.get<std::string>();
            if (r->contains("clearedOrders")) s.cleared_orders = (*r)["clearedOrders"];
        }
        for (const auto& f : document.value("faults", json::array())) s.faults.push_back(parse_fault(f));
        // Needs s.markets filled above. That includes the sample market, so a scenario that lists
        // no markets can still move that one.
        for (const auto& m : document.value("moves", json::array())) s.moves.push_back(parse_move(m, s.markets));
        if (const auto d = document.find("sportsData"); d != document.end()) {
            // Only the names of the documents are checked. Their contents are stored as they are
            // and first looked at when a request asks for them.
            check_keys(*d, {"navigation", "tennisScores", "incidents", "eventTimelines", "broadcasts", "raceDetails",
                            "liveFeed", "logos", "runnerCharts"},
                       "sportsData");
            s.sports_data = *d;
        }
        return s;
    } catch (const std::exception& e) {
        // Takes Invalid and the JSON library's exceptions alike, such as the one at() throws for a
        // missing marketId.
        return util::err(std::string("invalid scenario: ") + e.what());
    }
}

// Holds a move that comes on its own to the same rules as those inside a scenario; only the prefix
// of the error text differs.
util::Result<MarketMove> parse_market_move(const json& move, const std::vector<Market>& markets) {
    try {
        return parse_move(move, markets);
    } catch (const std::exception& e) {
        return util::err(std::string("invalid move: ") + e.what());
    }
}

util::Result<Scenario> load_scenario(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return util::err("cannot read scenario " + file.string());
    // The last argument turns parse exceptions off, so malformed JSON comes back as a discarded
    // value, which has to be tested before use.
    const json document = json::parse(in, nullptr, false);
    if (document.is_discarded()) return util::err("scenario " + file.string() + " is not valid JSON");
    return parse_scenario(document, file.parent_path());
}

}  // namespace fake_exchange
