/*
 * Checks when the order client sends a request again, what it reports and what it logs. A table
 * pairs the server's misbehaviour with the expected error, events and number of requests, and one
 * loop plays each row against a new client. Further tests look at the event text, the headers and
 * body on the wire, errors inside a 200 answer and the wait between attempts. The last one calls
 * the policy function directly, without a network, to check how error text is cut.
 */
#include "rpc_fixture.h"

#include <functional>

namespace orders::testing {
namespace {

using fake_exchange::FaultKind;
using fake_exchange::FaultRule;

// One case of the table: the call, how the server misbehaves, and what must come of it.
struct Row {
    const char* name;
    const char* command;
    bool idempotent;
    std::uint8_t max_attempts;
    // Added in this order before the call. In the row with a failed connection and then an invalid
    // body, the first attempt uses up the former and the second meets the latter.
    std::vector<FaultRule> faults;
    // The server stops listening for the row, so connections are refused by the system and no
    // fault is needed.
    bool port_closed;
    // The whole error text, or its fixed beginning when `prefix_only`; empty for a success.
    std::string error;
    bool prefix_only;
    // Event names without the command in front, in the order logged: "place_order_connect_retry"
    // is listed as "_connect_retry".
    std::vector<std::string> event_suffixes;
    // Requests that reached the exchange, not attempts: a failed connection counts as an attempt
    // but adds nothing here.
    std::size_t requests;
};

// A count of -1 keeps the fault in force until it is cleared; a positive count is used up.
FaultRule rule(FaultKind kind, int times, int status = 500, std::string body = {}) {
    FaultRule r;
    r.kind = kind;
    // A connection fault strikes before there is a request, so it has no path to match.
    if (!fake_exchange::is_connection_fault(kind)) r.path_prefix = "/exchange/betting";
    r.times = times;
    r.status = status;
    r.body = std::move(body);
    // Matters for redirects alone. A client that followed it would go to another port and report
    // something other than the 302.
    r.location = "https://127.0.0.1:1/elsewhere";
    return r;
}

std::vector<Row> rows() {
    const std::string busy = R"({"error":"busy"})";
    // A failed connection is retried for any call up to its limit, since nothing was sent. Once a
    // request is out, a lost answer or a 429, 500, 502, 503 or 504 is retried just for idempotent
    // calls, because a placement sent twice could bet twice. Other statuses are final. A 200 whose
    // body is cut short or cannot be decoded is also final, even for a listing, and logs no event.
    return {
        {"placement: refused connection twice", "place_order", false, 2, {}, true, "CONNECT|", true,
         {"_connect_retry", "_connect_failed"}, 0},
        {"placement: no handshake within the connect time-out", "place_order", false, 2,
         {rule(FaultKind::no_handshake, -1)}, false, "CONNECT|", true, {"_connect_retry", "_connect_failed"}, 0},
        {"placement: untrusted certificate", "place_order", false, 2, {rule(FaultKind::untrusted_certificate, -1)},
         false, "CONNECT|", true, {"_connect_retry", "_connect_failed"}, 0},
        {"placement: certificate for another name", "place_order", false, 2, {rule(FaultKind::wrong_name, -1)}, false,
         "CONNECT|", true, {"_connect_retry", "_connect_failed"}, 0},
        {"placement: one failed connection, then sent", "place_order", false, 2, {rule(FaultKind::close_on_accept, 1)},
         false, "", false, {"_connect_retry"}, 1},
        {"placement: closed after the request", "place_order", false, 2, {rule(FaultKind::close_after_request, -1)},
         false, "AMBIGUOUS|", true, {"_ambiguous"}, 1},
        {"placement: reset after the request", "place_order", false, 2, {rule(FaultKind::reset_after_request, -1)},
         false, "AMBIGUOUS|", true, {"_ambiguous"}, 1},
        {"placement: stalled past the request time-out", "place_order", false, 2,
         {rule(FaultKind::stall_after_request, -1)}, false, "AMBIGUOUS|", true, {"_ambiguous"}, 1},
        {"placement: 503 is not retried", "place_order", false, 2, {rule(FaultKind::http_status, -1, 503, busy)}, false,
         "HTTP|503|" + busy, false, {"_http_error"}, 1},
        {"placement: a redirect is an answer, not followed", "place_order", false, 2,
         {rule(FaultKind::redirect, -1, 302)}, false, "HTTP|302|", false, {"_http_error"}, 1},
        {"listing: closed once, sent again", "list_orders", true, 2, {rule(FaultKind::close_after_request, 1)}, false,
         "", false, {"_ambiguous_retry"}, 2},
        {"idempotent cancel: stalled every time", "cancel_order", true, 3, {rule(FaultKind::stall_after_request, -1)},
         false, "AMBIGUOUS|", true, {"_ambiguous_retry", "_ambiguous_retry", "_ambiguous"}, 3},
        {"idempotent cancel: 429 every time", "cancel_order", true, 3, {rule(FaultKind::http_status, -1, 429, busy)},
         false, "HTTP|429|" + busy, false, {"_http_retry", "_http_retry", "_http_error"}, 3},
        {"listing: 500 once", "list_orders", true, 2, {rule(FaultKind::http_status, 1, 500)}, false, "", false,
         {"_http_retry"}, 2},
        {"listing: 502 once", "list_orders", true, 2, {rule(FaultKind::http_status, 1, 502)}, false, "", false,
         {"_http_retry"}, 2},
        {"listing: 503 once", "list_orders", true, 2, {rule(FaultKind::http_status, 1, 503)}, false, "", false,
         {"_http_retry"}, 2},
        {"listing: 504 once", "list_orders", true, 2, {rule(FaultKind::http_status, 1, 504)}, false, "", false,
         {"_http_retry"}, 2},
        {"listing: 501 is never retried", "list_orders", true, 2, {rule(FaultKind::http_status, -1, 501, "no")}, false,
         "HTTP|501|no", false, {"_http_error"}, 1},
        {"listing: 404 is never retried", "list_orders", true, 2, {rule(FaultKind::http_status, -1, 404, "")}, false,
         "HTTP|404|", false, {"_http_error"}, 1},
        {"non-idempotent cancel: two failed connections, then sent", "cancel_order", false, 3,
         {rule(FaultKind::close_on_accept, 2)}, false, "", false, {"_connect_retry", "_connect_retry"}, 1},
        {"non-idempotent cancel: 503 is not retried", "cancel_order", false, 3, {rule(FaultKind::http_status, -1, 503)},
         false, "HTTP|503|", false, {"_http_error"}, 1},
        {"empty 200 body", "list_orders", true, 2, {rule(FaultKind::empty_body, -1)}, false, "DECODE|attempt 1: ", true,
         {}, 1},
        {"invalid 200 body after a failed connection", "place_order", false, 2,
         {rule(FaultKind::close_on_accept, 1), rule(FaultKind::invalid_body, -1)}, false, "DECODE|attempt 2: ", true,
         {"_connect_retry"}, 1},
        {"200 body cut short", "list_orders", true, 2, {rule(FaultKind::truncated_body, -1)}, false,
         "AMBIGUOUS|attempt 1 body read: ", true, {}, 1},
    };
}

class RetryTable : public RpcFixture {};

TEST_F(RetryTable, EveryRowSendsAsOftenAsItMayAndReportsItsClass) {
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.name);
        // A fault with a count of -1 would otherwise carry over into the next row.
        fake->clear_faults();
        for (const auto& f : row.faults) fake->add_fault(f);
        if (row.port_closed) {
            ASSERT_TRUE(fake->set_listening(fake_exchange::Service::https, false).ok());
        }
        // The fake and the log live for the whole table, so each row is judged by the difference.
        const std::size_t before_requests = betting_requests().size();
        const std::size_t before_events = log.events().size();
        ClientSettings s = settings();
        // Stalled rows wait out the full time-out on each attempt, up to three times, so both
        // limits are kept short.
        s.connect_timeout = 300ms;
        s.request_timeout = 400ms;
        // A client kept from an earlier row might reuse its open connection, and then the faults
        // that strike while connecting would never be met.
        auto fresh = BettingRpcClient::create(std::move(s));
        ASSERT_TRUE(fresh.ok());
        const std::string method = std::string(row.command) == "place_order" ? "placeOrders"
                                   : std::string(row.command) == "cancel_order" ? "cancelOrders"
                                                                                : "listCurrentOrders";
        auto result = send_on(**fresh, call(row.command, rpc_body(method), row.idempotent, row.max_attempts));
        fresh->reset();
        if (row.port_closed) {
            ASSERT_TRUE(fake->set_listening(fake_exchange::Service::https, true).ok());
        }

        if (row.error.empty()) {
            EXPECT_TRUE(result.ok()) << result.error();
        } else {
            ASSERT_FALSE(result.ok());
            // Text after the class comes from the client library or the parser and varies, so such
            // rows fix just the beginning and require that something follows it.
            if (row.prefix_only) {
                EXPECT_TRUE(result.error().starts_with(row.error)) << result.error();
                EXPECT_GT(result.error().size(), row.error.size()) << "the client's own text follows";
            } else {
                EXPECT_EQ(result.error(), row.error);
            }
        }
        const auto events = log.events();
        std::vector<std::string> suffixes;
        for (std::size_t i = before_events; i < events.size(); ++i) {
            EXPECT_TRUE(events[i].name.starts_with(row.command)) << events[i].name;
            // Cuts the command off the front, leaving the part the table lists.
            suffixes.push_back(events[i].name.substr(std::string(row.command).size()));
        }
        EXPECT_EQ(suffixes, row.event_suffixes);
        EXPECT_EQ(betting_requests().size() - before_requests, row.requests);
    }
}

TEST_F(RetryTable, EventDetailsCarryTheReferenceTheStatusAndTheText) {
    // Two faults of one use each: the first attempt gets the 503 and the second, which is the last
    // allowed, gets the 429.
    fake->add_fault(rule(FaultKind::http_status, 1, 503));
    fake->add_fault(rule(FaultKind::http_status, 1, 429, "slow\x1b[2Jdown\r\n"));
    auto result = send(call("cancel_order", rpc_body("cancelOrders"), true, 2, "ref-\n1"));
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error(), "HTTP|429|slow\x1b[2Jdown\r\n") << "the web UI gets the body as it came";
    // The log drops what the returned error keeps: the line break in the reference, the escape
    // byte and the trailing CR LF of the body. A retry logs the status alone; the final event adds
    // the body text.
    EXPECT_EQ(log.events(), (std::vector<Event>{{"cancel_order_http_retry", "status 503 ref ref-1"},
                                                {"cancel_order_http_error", "status 429 ref ref-1: slow[2Jdown"}}));

    fake->clear_faults();
    ASSERT_TRUE(fake->set_listening(fake_exchange::Service::https, false).ok());
    // The fixture's client may still hold an open connection from the call above, which would work
    // even though the port is closed. A new client has to connect.
    auto unpooled = BettingRpcClient::create(settings());
    ASSERT_TRUE(unpooled.ok());
    auto refused = send_on(**unpooled, call("list_orders", rpc_body("listCurrentOrders"), true, 2, ""));
    ASSERT_TRUE(fake->set_listening(fake_exchange::Service::https, true).ok());
    ASSERT_FALSE(refused.ok());
    const std::string error = refused.error().substr(std::string("CONNECT|").size());
    const auto events = log.events();
    // Two events from the status part above and two from the refused connections.
    ASSERT_EQ(events.size(), 4u);
    // Each attempt has its own client text; the last one is the returned error's.
    EXPECT_EQ(events[2].name, "list_orders_connect_retry");
    // "ref : " is six characters, so anything longer means the client's text is there even without
    // a reference.
    EXPECT_TRUE(events[2].detail.starts_with("ref : ") && events[2].detail.size() > 6) << events[2].detail;
    EXPECT_EQ(events[3], (Event{"list_orders_connect_failed", "ref : " + error}));
}

TEST_F(RetryTable, ARequestCarriesItsHeadersAndTheBodyUnchanged) {
    // The two trailing spaces and the accented characters would change if the client parsed the
    // body and wrote it out again, so equality below shows that the bytes are passed on as given.
    const std::string body = rpc_body("listCurrentOrders", {{"customerOrderRefs", {"tr-é\u00e9"}}}) + "  ";
    auto result = send(call("list_orders", body, true, 2));
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_TRUE(result->contains("result")) << result->dump();
    const auto requests = betting_requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/exchange/betting/json-rpc/v1");
    EXPECT_EQ(requests[0].body, body);
    std::map<std::string, std::string> headers;
    for (const auto& [name, value] : requests[0].headers) headers[name] = value;
    EXPECT_EQ(headers["X-Application"], "fake-app-key");
    EXPECT_EQ(headers["X-Authentication"], "fake-session-token");
    EXPECT_EQ(headers["Accept"], "application/json");
    EXPECT_EQ(headers["Content-Type"], "application/json");
    // contains() is used because the [] above would add the name it looks for.
    EXPECT_FALSE(headers.contains("User-Agent"));
    EXPECT_FALSE(headers.contains("Expect"));
    EXPECT_TRUE(log.events().empty());
}

// At HTTP level the call succeeded, so the policy neither retries it nor logs it, even though a
// listing may be sent twice. Telling a JSON-RPC error from a result is left to the caller.
TEST_F(RetryTable, AJsonRpcErrorInsideA200IsHandedBackWhole) {
    fake->configure(
        [](fake_exchange::Scenario& s) { s.rpc_errors["SportsAPING/v1.0/listCurrentOrders"] = "TOO_MUCH_DATA"; });
    auto result = send(call("list_orders", rpc_body("listCurrentOrders"), true, 2));
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_TRUE(result->contains("error")) << result->dump();
    EXPECT_EQ(result->at("id"), 1);
    EXPECT_TRUE(log.events().empty());
}

TEST_F(RetryTable, AttemptsAreSpacedByTheRealWait) {
    // Sets the wait between attempts, which is the value measured below.
    auto made = BettingRpcClient::create(settings(250ms));
    ASSERT_TRUE(made.ok());
    fake->add_fault(rule(FaultKind::http_status, 1, 503));
    auto result = send_on(**made, call("list_orders", rpc_body("listCurrentOrders"), true, 2));
    ASSERT_TRUE(result.ok()) << result.error();
    const auto requests = betting_requests();
    ASSERT_EQ(requests.size(), 2u);
    // Arrival times are taken at the server, so the gap also includes the first answer's way back.
    // Just the lower bound can be checked.
    EXPECT_GE(requests[1].arrived - requests[0].arrived, 250ms);
}

// A huge error page travels to the web UI no further than its first few kilobytes.
TEST(RetryPolicy, AnHttpErrorCarriesAtMostTheCapOfItsTextCutBetweenCharacters) {
    // Idempotent but limited to one attempt. A 500 would otherwise lead to a retry, and there
    // would be no final error to look at.
    const RpcCall listing{"{}", "list_orders", "https://api.betfair.com/x", "k", "t", "", true, 1};
    // One byte short of the cap, so the next character decides. The two bytes of "é" would end one
    // byte past the cap, so the whole character goes. A single "y" fits exactly, and of "yz" just
    // the "y" stays.
    const std::string kept(kErrorTextBytes - 1, 'x');
    const struct {
        std::string body;
        std::string error;
    } cases[] = {
        {kept + "\xc3\xa9" + std::string(1 << 20, 'y'), "HTTP|500|" + kept},
        {kept + "y", "HTTP|500|" + kept + "y"},
        {kept + "yz", "HTTP|500|" + kept + "y"},
    };
    for (const auto& c : cases) {
        auto step = next_step(listing, 1, Answered{500, c.body});
        // The step is a variant; anything but a final step means the policy chose to go on, and
        // there is no result to read.
        const auto* final_step = std::get_if<FinalStep>(&step);
        ASSERT_NE(final_step, nullptr);
        EXPECT_EQ(final_step->result.error(), c.error) << c.body.size();
    }
}

}  // namespace
}  // namespace orders::testing
