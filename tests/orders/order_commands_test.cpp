/*
 * Runs the order commands as the web UI would, with JSON arguments and a reply callback, and
 * checks the retry policy, the answer and the window check around them. Some tests call the
 * command functions directly with a sender that leads to a client; others go through the
 * dispatcher, which also looks at the calling window's label. Replies arrive on the UI thread, so
 * the test's thread takes that role before a command is run.
 */
#include "app/command_table.h"
#include "app/dispatcher.h"
#include "orders/order_commands.h"
#include "rpc_fixture.h"
#include "shell/ui_thread.h"
#include "support/command_call.h"

#include <glib.h>

#include <optional>
#include <thread>

namespace orders::testing {
namespace {

using fake_exchange::FaultKind;
using shell::Json;

using Answer = test_support::CommandAnswer;

class OrderCommands : public RpcFixture {
protected:
    // The sender holds a pointer to the fixture and must not outlive the test. It fetches the
    // client at the time of each call.
    RpcSender sender() {
        return [this](RpcCall rpc, RpcDone done) { client().send(std::move(rpc), std::move(done)); };
    }

    // Keys in extra replace the common ones of the same name, so a test can override the URL or a
    // credential.
    Json args(Json extra) const {
        Json a = {{"bettingUrl", url}, {"appKey", "fake-app-key"}, {"ssoid", "fake-session-token"}};
        a.update(extra);
        return a;
    }

    // Replies are delivered on the UI thread, which this pumps.
    static Answer run(void (*command)(const Json&, const shell::Reply&, const RpcSender&), const Json& a,
                      const RpcSender& send) {
        shell::adopt_ui_thread();
        return test_support::answer_of([&](const shell::Reply& reply) { command(a, reply, send); }, 20s);
    }

    std::vector<std::string> event_names() const {
        std::vector<std::string> names;
        for (const auto& e : log.events()) names.push_back(e.name);
        return names;
    }
};

TEST_F(OrderCommands, EachCommandCarriesItsRetryPolicy) {
    // The expected events also give the number of attempts: each retry event stands for one more
    // request, and the last event reports the outcome. The idempotent cancel is sent three times
    // and so logs two retries and one final event.
    struct Case {
        const char* name;
        void (*command)(const Json&, const shell::Reply&, const RpcSender&);
        Json extra;
        std::vector<std::string> events;
        std::size_t requests;
    };
    // Every call meets a stall each time: only the policy decides how often it is sent.
    const Case cases[] = {
        {"placement", place_order, {{"customerOrderRef", "tr-1"}, {"body", place_body()}}, {"place_order_ambiguous"},
         1},
        {"cancel, not idempotent", cancel_order,
         {{"customerRef", "c-1"}, {"body", rpc_body("cancelOrders")}, {"idempotent", false}},
         {"cancel_order_ambiguous"}, 1},
        {"cancel, idempotent", cancel_order,
         {{"customerRef", "c-1"}, {"body", rpc_body("cancelOrders")}, {"idempotent", true}},
         {"cancel_order_ambiguous_retry", "cancel_order_ambiguous_retry", "cancel_order_ambiguous"}, 3},
        {"listing", list_orders, {{"body", rpc_body("listCurrentOrders")}},
         {"list_orders_ambiguous_retry", "list_orders_ambiguous"}, 2},
    };
    ClientSettings s = settings();
    // Every attempt in this test ends by time-out, seven in all, so a short one keeps it quick.
    s.request_timeout = 300ms;
    auto made = BettingRpcClient::create(std::move(s));
    ASSERT_TRUE(made.ok());
    const RpcSender send = [&](RpcCall rpc, RpcDone done) { (*made)->send(std::move(rpc), std::move(done)); };
    fake->add_fault(fault(FaultKind::stall_after_request, -1));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log and the request list keep growing over the whole table, so each row remembers
        // where it began and compares just its own part.
        const std::size_t before = betting_requests().size();
        const std::size_t events_before = log.events().size();
        auto answer = run(c.command, args(c.extra), send);
        EXPECT_FALSE(answer.ok);
        EXPECT_TRUE(answer.body.starts_with("AMBIGUOUS|")) << answer.body;
        EXPECT_EQ(betting_requests().size() - before, c.requests);
        auto names = event_names();
        EXPECT_EQ(std::vector<std::string>(names.begin() + events_before, names.end()), c.events);
    }
    // These depend on the order of the table: placement is first and its reference is tr-1,
    // listing is last and has none, which leaves "ref :".
    EXPECT_EQ(log.events().front().detail.substr(0, 9), "ref tr-1:");
    EXPECT_EQ(log.events().back().detail.substr(0, 5), "ref :");
}

TEST_F(OrderCommands, APlacementAnswersTheExchangesJson) {
    auto answer = run(place_order, args({{"customerOrderRef", "tr-1"}, {"body", place_body()}}), sender());
    ASSERT_TRUE(answer.ok) << answer.body;
    auto value = Json::parse(answer.body);
    EXPECT_EQ(value["result"]["status"], "SUCCESS") << answer.body;
    EXPECT_EQ(fake->orders().size(), 1u);
}

// Calls through the dispatcher, as a window makes them.
Answer dispatch(const std::string& caller, const std::string& command, Json a) {
    // Stands in for the application's windows: it reports one open window and drops the events
    // sent to it.
    class NoWindows : public shell::WindowEvents {
    public:
        std::vector<std::string> open_window_labels() const override { return {"main"}; }
        void emit_now(const std::string*, const std::string*, const std::string&, const Json&) override {}
    } windows;
    return test_support::call_command(windows, caller, command, std::move(a));
}

TEST_F(OrderCommands, AnUntrustedWindowIsRefusedBeforeAnyHostCheckOrRequest) {
    shell::adopt_ui_thread();
    const std::pair<const char*, Json> calls[] = {
        {"place_order_native", args({{"customerOrderRef", "tr-1"}, {"body", place_body()}})},
        {"cancel_order_native", args({{"customerRef", "c"}, {"body", "{}"}, {"idempotent", true}})},
        {"list_orders_native", args({{"body", "{}"}})},
    };
    for (const auto& [command, a] : calls) {
        // None of these labels may place, cancel or list. The last one shows that a label with
        // separators in it gains nothing either.
        for (const char* caller : {"radar-9", "betfair-login", "1_23:::elsewhere"}) {
            auto answer = dispatch(caller, command, a);
            EXPECT_FALSE(answer.ok);
            // A refused host would say "disallowed betting host", so this text shows that the
            // window check answered first.
            EXPECT_EQ(answer.body, "BLOCKED|command not available to this window") << command << " " << caller;
        }
    }
    // The refusal text compared above is 44 characters long, 8 for the class and 36 for the
    // message.
    EXPECT_EQ(std::string(core::kBlocked).size(), 44u);
    EXPECT_TRUE(fake->requests().empty());
    EXPECT_EQ(fake->connection_count(fake_exchange::Service::https), 0u);
}

TEST_F(OrderCommands, AnyWindowMayLogAPendingBet) {
    shell::adopt_ui_thread();
    for (const char* caller : {"radar-9", "main"}) {
        // The command has no result to give, so its answer is JSON null.
        auto answer = dispatch(caller, "log_pending_bet", {{"message", ""}});
        EXPECT_TRUE(answer.ok);
        EXPECT_EQ(answer.body, "null");
    }
}

}  // namespace
}  // namespace orders::testing
