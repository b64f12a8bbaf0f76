/*
 * Writes the order entries for one subscription, as full images or as differences. Both public
 * methods go through runner_change, which looks the runner up in seen_ and records it there in the
 * same step. Building an entry therefore counts as sending it, and results have to go out in the
 * order they were built.
 */
#include "fake_exchange/order_stream_view.h"

#include "fake_exchange/price_ladder.h"

namespace fake_exchange {
namespace {

using json = nlohmann::ordered_json;

json levels(const std::vector<PriceSize>& ladder) {
    json out = json::array();
    for (const auto& l : scrambled(ladder)) out.push_back({l.price, l.size});
    return out;
}

json levels(const std::map<double, double>& changed) {
    json out = json::array();
    for (const auto& [price, size] : changed) out.push_back({price, size});
    return out;
}

}  // namespace

json OrderStreamView::runner_change(const std::string& market_id, const RunnerOrders& r) {
    // The insert succeeds only for a runner not yet in the set, and that decides between the full
    // and the changed form.
    const bool full = seen_.insert({market_id, r.selection_id, r.handicap}).second;
    json orc = json::object();
    if (full) orc["fullImage"] = true;
    orc["id"] = r.selection_id;
    if (r.handicap != 0) orc["hc"] = r.handicap;
    // The order list is written even when it is empty, while mb and ml are left out if they have
    // no levels.
    orc["uo"] = full ? r.all : r.changed;
    if (full ? !r.mb.empty() : !r.mb_changed.empty()) orc["mb"] = full ? levels(r.mb) : levels(r.mb_changed);
    if (full ? !r.ml.empty() : !r.ml_changed.empty()) orc["ml"] = full ? levels(r.ml) : levels(r.ml_changed);
    return orc;
}

json OrderStreamView::image(const std::vector<MarketOrders>& markets) {
    json oc = json::array();
    for (const auto& m : markets) {
        json orc = json::array();
        for (const auto& r : m.runners) orc.push_back(runner_change(m.market_id, r));
        oc.push_back({{"fullImage", true}, {"id", m.market_id}, {"orc", std::move(orc)}});
    }
    return oc;
}

std::vector<json> OrderStreamView::render(const std::vector<MarketOrders>& markets) {
    std::vector<json> messages;
    json oc = json::array();
    for (const auto& m : markets) {
        // A closed entry is left to the second pass, and runners it carries are not written.
        if (m.closed) continue;
        json orc = json::array();
        for (const auto& r : m.runners) orc.push_back(runner_change(m.market_id, r));
        if (!orc.empty()) oc.push_back({{"id", m.market_id}, {"orc", std::move(orc)}});
    }
    if (!oc.empty()) messages.push_back(std::move(oc));
    json closed = json::array();
    for (const auto& m : markets) {
        if (!m.closed) continue;
        closed.push_back({{"closed", true}, {"id", m.market_id}});
        // Forgetting the runners makes a market that comes back start with full images. It has to
        // follow the first pass, where runner_change could add them again.
        std::erase_if(seen_, [&](const RunnerId& id) { return std::get<0>(id) == m.market_id; });
    }
    if (!closed.empty()) messages.push_back(std::move(closed));
    return messages;
}

}  // namespace fake_exchange
