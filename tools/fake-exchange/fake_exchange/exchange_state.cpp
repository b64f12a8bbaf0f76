/*
 * Holds the scenario's pending faults and the issued clocks for the servers. These methods take no
 * lock themselves, so the caller must hold the state's mutex.
 */
#include "fake_exchange/exchange_state.h"

#include <algorithm>

namespace fake_exchange {

// The book is built from the member, not from the moved-from parameter, which relies on `scenario`
// being declared before `orders`.
ExchangeState::ExchangeState(Scenario scenario_in) : scenario(std::move(scenario_in)), orders(scenario.markets) {
    clocks_.insert(scenario.stream.known_clocks.begin(), scenario.stream.known_clocks.end());
}

std::optional<FaultRule> ExchangeState::take_fault(Service service, bool connection_stage, const std::string& path,
                                                   const std::vector<std::string>& rpc_methods,
                                                   const std::string& body) {
    auto& faults = scenario.faults;
    for (auto it = faults.begin(); it != faults.end(); ++it) {
        if (it->service != service || is_connection_fault(it->kind) != connection_stage) continue;
        // A refuse fault governs whether a port listens at all, so it is never handed out or used
        // up here.
        if (it->kind == FaultKind::refuse) continue;
        // An empty filter matches everything; position 0 makes rfind a prefix test.
        if (!it->path_prefix.empty() && path.rfind(it->path_prefix, 0) != 0) continue;
        if (!it->rpc_method.empty() &&
            std::find(rpc_methods.begin(), rpc_methods.end(), it->rpc_method) == rpc_methods.end())
            continue;
        if (!it->body_contains.empty() && body.find(it->body_contains) == std::string::npos) continue;
        FaultRule rule = *it;
        // The rule was copied first because erase destroys it. With times at 2, the second use
        // removes it; a rule that starts at 0 is never used up.
        if (it->times > 0 && --it->times == 0) faults.erase(it);
        return rule;
    }
    return std::nullopt;
}

std::string ExchangeState::new_clock() {
    // Opaque to clients, like the exchange's own; unique for the life of the process.
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // The counter is written as eight base-62 digits, lowest first, so 1 becomes "FXBAAAAAAA".
    uint64_t n = next_clock_++;
    std::string clock = "FX";
    for (int i = 0; i < 8; ++i, n /= 62) clock += alphabet[n % 62];
    // At the cap a clock is still returned but no longer remembered, so known_clock() answers
    // false for it.
    if (clocks_.size() < max_records) clocks_.insert(clock);
    return clock;
}

bool ExchangeState::known_clock(const std::string& clock) const { return clocks_.count(clock) > 0; }

}  // namespace fake_exchange
