#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fake_exchange {

struct Credentials {
    std::string app_key = "fake-app-key";
    std::string session = "fake-session-token";
    std::string username = "fake-user";
    std::string password = "fake-password";
};

struct PriceSize {
    double price = 0;
    double size = 0;
};

// A runner's book as others make it: the money they offer and what they have traded (from the
// scenario, its moves or a replay), and apart from it what the account's orders traded. The
// account's unmatched orders are kept by the order book and added to the offered money where
// it is shown.
struct Runner {
    int64_t selection_id = 0;
    std::string name;
    double handicap = 0;
    std::string status = "ACTIVE";             // ACTIVE, WINNER, LOSER, REMOVED...
    std::vector<PriceSize> available_to_back;  // best (highest) first
    std::vector<PriceSize> available_to_lay;   // best (lowest) first
    std::vector<PriceSize> traded;             // lowest price first
    std::optional<double> last_price_traded;
    double total_matched = 0;                  // of `traded`
    std::vector<PriceSize> account_traded;
    double account_matched = 0;
};

// All that has traded on the runner.
double matched_total(const Runner& runner);

struct Market {
    std::string id;
    std::string name = "Match Odds";
    std::string market_type = "MATCH_ODDS";
    std::string status = "OPEN";
    bool in_play = false;
    std::string start_time = "2030-01-01T12:00:00.000Z";
    std::string event_id = "30000001";
    std::string event_name = "Home v Away";
    std::string country_code = "GB";
    std::string timezone = "Europe/London";
    std::string venue;  // racing events only
    std::string event_type_id = "1";
    std::string event_type_name = "Soccer";
    std::string competition_id = "10932509";
    std::string competition_name = "Test League";
    int bet_delay = 0;                         // seconds a placement is held before it matches
    std::vector<std::string> bet_delay_models;  // e.g. PASSIVE: what would rest at once is not held
    int64_t version = 1000;                    // of the market definition
    int64_t last_match_ms = 0;
    std::optional<std::string> settled_time;
    std::vector<Runner> runners;
};

// One scripted change of a market, applied by the exchange itself at its time.
struct RunnerMove {
    int64_t selection_id = 0;
    double handicap = 0;
    std::vector<PriceSize> available_to_back;  // levels set to these sizes (0 takes a level away)
    std::vector<PriceSize> available_to_lay;
    std::vector<PriceSize> traded;  // volume others trade at these prices
    int walk_ticks = 0;             // moves every offered level this many ticks (up is positive)
};

struct MarketMove {
    std::chrono::milliseconds after{0};  // from the first market subscription
    int repeat = 1;
    std::chrono::milliseconds every{0};
    std::string market_id;
    std::optional<std::string> status;
    std::optional<bool> in_play;
    std::optional<int> bet_delay;
    std::vector<RunnerMove> runners;
    std::vector<int64_t> winners;  // settles the market: these win, the others lose
};

// A recorded stream file sent line for line after the market image.
struct Replay {
    std::string file;
    std::chrono::milliseconds interval{0};
    size_t max_lines = 1'000'000;
    // Above 0: each line from `from_line` on is sent at its recorded `pt` gap divided by this,
    // the lines before it at once; `interval` is then not used.
    double speed = 0;
    size_t from_line = 0;
};

// One entry of the stream script, sent relative to the market subscription.
struct ScriptStep {
    std::chrono::milliseconds after{0};
    std::optional<nlohmann::json> line;  // stamped with id, clk and pt when they are missing
    std::optional<std::string> raw;      // sent as is, followed by CRLF
    std::optional<std::string> line_fault;
    bool stall = false;  // from here on the connection stays open and sends nothing
};

struct StreamSettings {
    size_t max_connections = 10;
    std::optional<std::string> auth_error;  // every authentication fails with this code
    bool answer_heartbeats = true;
    std::chrono::milliseconds heartbeat_reply_delay{0};
    std::chrono::milliseconds min_heartbeat{500};
    size_t segment_markets = 0;  // markets per image segment; 0 sends one message
    std::vector<std::string> known_clocks;
    std::optional<Replay> replay;
    std::vector<ScriptStep> script;
};

enum class LoginDelivery { query, fragment, cookie };

struct SsoSettings {
    LoginDelivery delivery = LoginDelivery::query;
    bool auto_login = false;  // /view/login redirects at once instead of showing its form
    std::optional<std::string> login_error;
    std::optional<std::string> last_login_date;
};

struct AccountData {
    nlohmann::json funds;
    nlohmann::json details;
    nlohmann::json statement;
    nlohmann::json currency_rates;
};

enum class Service { stream, https };

enum class FaultKind {
    refuse,                 // the port is closed
    no_handshake,           // TCP accepted, TLS never answered
    untrusted_certificate,  // chains to a CA the client does not know
    wrong_name,             // trusted chain, no matching name
    close_on_accept,
    reset_on_accept,
    slow_reader,  // handshake done, nothing read afterwards
    stall_after_request,
    close_after_request,
    close_after_execute,  // carries the request out, then closes without an answer
    reset_after_request,
    http_status,
    empty_body,
    invalid_body,
    truncated_body,
    redirect,
    delay,
};

// A fault for the next `times` connections or requests (negative: all) that match.
struct FaultRule {
    Service service = Service::https;
    FaultKind kind = FaultKind::http_status;
    std::string path_prefix{};  // HTTPS only; empty matches every path
    std::string rpc_method{};   // HTTPS only; empty matches every method
    std::string body_contains{};  // HTTPS only; empty matches every request body
    int status = 500;
    std::string body{};
    std::string location{};
    std::chrono::milliseconds delay{0};
    int times = -1;
};

bool is_connection_fault(FaultKind kind);

struct Scenario {
    std::vector<std::string> host_names{"stream-api.test", "api.test", "identitysso.test"};
    uint16_t stream_port = 0;
    uint16_t https_port = 0;
    std::chrono::milliseconds lifetime{std::chrono::minutes(10)};
    Credentials credentials;
    std::vector<Market> markets;
    StreamSettings stream;
    SsoSettings sso;
    AccountData account;
    std::map<std::string, nlohmann::json> rpc_results;  // canned results by method
    std::map<std::string, std::string> rpc_errors;      // exception error codes by method
    nlohmann::json cleared_orders = nlohmann::json::array();
    std::vector<FaultRule> faults;
    std::vector<MarketMove> moves;
    // Score services, navigation menu and live-data feed documents (see sports_data.h).
    nlohmann::json sports_data = nlohmann::json::object();
};

// One market with two runners and a small ladder, the default of a scenario.
Market sample_market(std::string id = "1.200806927");
AccountData default_account();

}  // namespace fake_exchange
