/*
 * Holds the helpers and default data behind the scenario model: a classifier for fault kinds, a
 * runner's traded total, and a ready-made market and account to start a scenario from.
 */
#include "fake_exchange/model.h"

#include <cmath>

namespace fake_exchange {

// True for the faults that hit the connection itself, whatever is requested on it. A new kind
// counts as false until it is listed here.
bool is_connection_fault(FaultKind kind) {
    switch (kind) {
        case FaultKind::refuse:
        case FaultKind::no_handshake:
        case FaultKind::untrusted_certificate:
        case FaultKind::wrong_name:
        case FaultKind::close_on_accept:
        case FaultKind::reset_on_accept:
        case FaultKind::slow_reader: return true;
        default: return false;
    }
}

// Adds the account's trades to those of others and rounds to cents: 5230.5 and 2.25 give 5232.75.
double matched_total(const Runner& runner) {
    return std::round((runner.total_matched + runner.account_matched) * 100.0) / 100.0;
}

// Keep the levels best first, as matching looks only at the front one, and keep each total equal
// to its traded volume: 1200.5 + 1530 + 2500 = 5230.5.
Market sample_market(std::string id) {
    Market m;
    m.id = std::move(id);
    m.runners = {
        Runner{47972, "Home", 0, "ACTIVE", {{2.0, 150}, {1.99, 80}, {1.98, 40}}, {{2.02, 120}, {2.04, 60}},
               {{1.98, 1200.5}, {1.99, 1530}, {2.0, 2500}}, 2.0, 5230.5, {}, 0},
        Runner{47973, "Away", 0, "ACTIVE", {{3.1, 90}, {3.05, 60}}, {{3.15, 70}, {3.2, 35}}, {{3.05, 800}, {3.1, 1301}},
               3.1, 2101.0, {}, 0},
    };
    return m;
}

AccountData default_account() {
    AccountData a;
    a.funds = {{"availableToBetBalance", 1000.0}, {"exposure", 0.0},        {"retainedCommission", 0.0},
               {"exposureLimit", -10000.0},      {"discountRate", 0.0},      {"pointsBalance", 10},
               {"wallet", "UK"}};
    a.details = {{"currencyCode", "GBP"}, {"firstName", "Test"},   {"lastName", "User"},
                 {"localeCode", "en"},    {"region", "GBR"},       {"timezone", "GMT"},
                 {"discountRate", 0.0},   {"pointsBalance", 10},   {"countryCode", "GB"}};
    a.statement = {{"accountStatement", nlohmann::json::array()}, {"moreAvailable", false}};
    a.currency_rates = nlohmann::json::array({{{"currencyCode", "GBP"}, {"rate", 1.0}},
                                              {{"currencyCode", "EUR"}, {"rate", 1.16}},
                                              {{"currencyCode", "USD"}, {"rate", 1.27}}});
    return a;
}

}  // namespace fake_exchange
