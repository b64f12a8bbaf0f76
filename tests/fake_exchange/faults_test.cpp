/*
 * Drives each kind of fault through real client connections: at accept or handshake, in an HTTP
 * answer, and on the stream. A test adds a rule to a running exchange, then connects or sends a
 * request, and looks at what the client sees. Where it matters, it also asks the exchange what it
 * received or carried out. Rules are used up as they hit, so a rule has to be added before the
 * connection or request it is meant for.
 */
#include "exchange_fixture.h"

namespace fake_exchange::testing {
namespace {

using nlohmann::json;

// One hit uses up a rule with the default count of 1. A count of -1 keeps the rule in force, which
// the test that sends two matching placements relies on.
FaultRule fault(Service service, FaultKind kind, int times = 1) {
    FaultRule f;
    f.service = service;
    f.kind = kind;
    f.times = times;
    return f;
}

TEST(Faults, ConnectionFaultsAreSeenByTheClient) {
    const struct {
        FaultKind kind;
        const char* expected_error;  // a part of the client's error text
    } cases[] = {
        {FaultKind::no_handshake, "timed out"},
        {FaultKind::untrusted_certificate, "certificate verify failed"},
        {FaultKind::wrong_name, "certificate verify failed"},
        {FaultKind::close_on_accept, "handshake"},
        {FaultKind::reset_on_accept, "reset by peer"},
    };
    auto fx = start_exchange();
    ASSERT_TRUE(fx);
    for (const auto service : {Service::stream, Service::https}) {
        const uint16_t port = service == Service::stream ? fx->stream_port() : fx->https_port();
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)));
            // Added right before the connect that consumes it, so a case never meets the fault of
            // the case before.
            fx->add_fault(fault(service, c.kind));
            // The short timeout ends the no_handshake case, where the server stays silent and the
            // client has to give up by itself.
            auto client = TlsTestClient::connect(port, {"api.test", fx->ca_pem(), 500ms});
            ASSERT_FALSE(client.ok());
            EXPECT_NE(client.error().find(c.expected_error), std::string::npos) << client.error();
        }
        EXPECT_TRUE(connect_to(port, *fx, "api.test")) << "each fault was used once";
    }
}

TEST(Faults, ClosedPortRefusesAndOpensAgain) {
    auto fx = start_exchange();
    ASSERT_TRUE(fx);
    // Only the listener closes. The exchange keeps running and https_port still gives a number to
    // try, so the client gets a refusal instead of a timeout.
    ASSERT_TRUE(fx->set_listening(Service::https, false).ok());
    auto refused = TlsTestClient::connect(fx->https_port(), {"api.test", fx->ca_pem(), 1s});
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.error().find("refused"), std::string::npos) << refused.error();
    ASSERT_TRUE(fx->set_listening(Service::https, true).ok());
    EXPECT_TRUE(connect_to(fx->https_port(), *fx, "api.test"));
}

TEST(Faults, SlowReaderNeverAnswers) {
    auto fx = start_exchange();
    ASSERT_TRUE(fx);
    fx->add_fault(fault(Service::https, FaultKind::slow_reader));
    // The handshake has to succeed under this fault; only the request that follows is left unread.
    auto client = connect_to(fx->https_port(), *fx, "api.test");
    ASSERT_TRUE(client);
    auto reply = client->request("POST", "/exchange/betting/json-rpc/v1", rpc_headers(),
                                 rpc_body("SportsAPING/v1.0/listEvents"), 300ms);
    EXPECT_FALSE(reply.ok());
    EXPECT_TRUE(fx->requests().empty()) << "nothing was read";
}

TEST(Faults, RequestFaultsShapeTheAnswer) {
    // The helper sets service, kind and count only, so rules that need a status, body, location or
    // delay are completed here before the table copies them.
    FaultRule status = fault(Service::https, FaultKind::http_status);
    status.status = 503;
    status.body = "<html><h1>blocked</h1></html>";
    FaultRule invalid = fault(Service::https, FaultKind::invalid_body);
    FaultRule redirect = fault(Service::https, FaultKind::redirect);
    redirect.location = "https://identitysso.test/elsewhere";
    FaultRule delay = fault(Service::https, FaultKind::delay);
    delay.delay = 300ms;
    const struct {
        const char* name;
        FaultRule rule;
        // Compared only when an answer is expected; the four rows without one hold 0 as a filler.
        int status;
        std::string body;  // "*" for the normal answer
        bool answered;
    } cases[] = {
        {"status", status, 503, "<html><h1>blocked</h1></html>", true},
        {"empty", fault(Service::https, FaultKind::empty_body), 200, "", true},
        {"invalid", invalid, 200, "this is not JSON {", true},
        {"redirect", redirect, 302, "", true},
        {"delay", delay, 200, "*", true},
        {"stall", fault(Service::https, FaultKind::stall_after_request), 0, "", false},
        {"close", fault(Service::https, FaultKind::close_after_request), 0, "", false},
        {"reset", fault(Service::https, FaultKind::reset_after_request), 0, "", false},
        {"truncated", fault(Service::https, FaultKind::truncated_body), 0, "", false},
    };
    auto fx = start_exchange();
    ASSERT_TRUE(fx);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fx->add_fault(c.rule);
        // Each case gets a new connection, because the fault before it may have closed, reset or
        // stalled the old one.
        auto client = connect_to(fx->https_port(), *fx, "api.test");
        ASSERT_TRUE(client);
        // The limit of 1 s lies well above the 300 ms delay, so the delayed answer still arrives,
        // while a stalled request fails soon.
        auto reply = client->request("POST", "/exchange/betting/json-rpc/v1", rpc_headers(),
                                     rpc_body("SportsAPING/v1.0/listEventTypes", {{"filter", json::object()}}), 1s);
        ASSERT_EQ(reply.ok(), c.answered) << (reply.ok() ? reply->body : reply.error());
        if (!c.answered) continue;
        EXPECT_EQ(reply->status, c.status);
        // The normal answer is checked only for a result member, since its content belongs to the
        // JSON-RPC tests.
        if (c.body == "*") {
            EXPECT_TRUE(json::parse(reply->body).contains("result"));
        } else {
            EXPECT_EQ(reply->body, c.body);
        }
        if (c.status == 302) {
            EXPECT_EQ(reply->header("Location"), "https://identitysso.test/elsewhere");
        }
    }
}

TEST(Faults, FaultsMatchPathMethodAndBody) {
    auto fx = start_exchange();
    ASSERT_TRUE(fx);
    FaultRule place = fault(Service::https, FaultKind::http_status, -1);
    place.status = 429;
    // Method and body text must both match. The later requests miss one condition each: listEvents
    // has another method, and market 1.300 lacks the text.
    place.rpc_method = "SportsAPING/v1.0/placeOrders";
    place.body_contains = "1.200806927";
    fx->add_fault(place);
    auto client = connect_to(fx->https_port(), *fx, "api.test");
    ASSERT_TRUE(client);
    for (int i = 0; i < 2; ++i) {
        auto hit = client->request("POST", "/exchange/betting/json-rpc/v1", rpc_headers(),
                                   rpc_body("SportsAPING/v1.0/placeOrders", {{"marketId", "1.200806927"}}));
        ASSERT_TRUE(hit.ok());
        EXPECT_EQ(hit->status, 429);
    }
    auto other = client->request("POST", "/exchange/betting/json-rpc/v1", rpc_headers(),
                                 rpc_body("SportsAPING/v1.0/listEvents"));
    ASSERT_TRUE(other.ok());
    EXPECT_EQ(other->status, 200);
    auto other_market = client->request("POST", "/exchange/betting/json-rpc/v1", rpc_headers(),
                                        rpc_body("SportsAPING/v1.0/placeOrders", {{"marketId", "1.300"}}));
    ASSERT_TRUE(other_market.ok());
    // This placement carries no instructions, so the test leaves its status open and checks only
    // that the rule did not hit.
    EXPECT_NE(other_market->status, 429);
}

TEST(Faults, StreamConnectionDropsAfterTheFirstLine) {
    for (const auto kind : {FaultKind::close_after_request, FaultKind::reset_after_request,
                            FaultKind::stall_after_request}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // A new exchange for each kind keeps a rule or a dropped connection from reaching the next
        // round.
        auto fx = start_exchange();
        ASSERT_TRUE(fx);
        fx->add_fault(fault(Service::stream, kind));
        auto client = connect_to(fx->stream_port(), *fx);
        ASSERT_TRUE(client);
        // Takes the connection line off first; otherwise the read after the stall would find that
        // line and not the missing answer.
        read_json(*client);
        ASSERT_TRUE(client->write(auth_line()).ok());
        // A stalled stream shows itself as silence, so the read has to run out after 300 ms. The
        // other two kinds have to end the connection.
        if (kind == FaultKind::stall_after_request) {
            EXPECT_TRUE(read_json(*client, 300ms).contains("readError"));
        } else {
            EXPECT_TRUE(client->closed_by_peer());
        }
    }
}

TEST(Faults, StreamLineFaultsArriveAsBytes) {
    const struct {
        const char* name;
        // The size includes the line ending, as read_line returns it: the blank line is 2 bytes,
        // just CR and LF.
        size_t size;  // 0: not checked
        const char* ends_with;
    } cases[] = {
        {"invalid_json", 0, ",\"clk\":\r\n"},
        {"invalid_utf8", 0, "\"}\r\n"},
        {"blank_line", 2, "\r\n"},
        {"lf_only", 0, "}\n"},
        {"split_line", 0, "}\r\n"},
        {"huge_line", 300'000, "}\r\n"},
    };
    auto fx = start_exchange();
    ASSERT_TRUE(fx);
    // No subscription is made, so the next line to arrive is expected to be the pushed one.
    auto client = authenticated_client(*fx);
    ASSERT_TRUE(client);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(fx->push_line_fault(c.name).ok());
        if (std::string(c.name) == "split_line") {
            auto first = client->read_some();
            ASSERT_TRUE(first.ok());
            EXPECT_EQ(first->find('\n'), std::string::npos) << "the first record holds part of the line";
            auto rest = client->read_line();
            ASSERT_TRUE(rest.ok());
            // Neither part is valid JSON on its own terms here, but joined they must be; the CRLF
            // at the end is whitespace to the JSON parser.
            EXPECT_TRUE(json::accept(*first + *rest));
            continue;
        }
        auto line = client->read_line();
        ASSERT_TRUE(line.ok()) << line.error();
        if (c.size) {
            EXPECT_EQ(line->size(), c.size);
        }
        // Compares the last bytes exactly. For lf_only the two bytes must be a brace and LF, which
        // rules out a CR between them.
        EXPECT_EQ(line->substr(line->size() - std::string(c.ends_with).size()), c.ends_with);
        if (std::string(c.name) == "huge_line") {
            EXPECT_TRUE(json::accept(*line));
        }
        if (std::string(c.name) == "invalid_utf8") {
            // C3 opens a two-byte UTF-8 sequence, and 28 cannot continue one, so the line is not
            // valid UTF-8.
            EXPECT_NE(line->find("\xC3\x28"), std::string::npos);
        }
    }
    EXPECT_FALSE(fx->push_line_fault("no_such_fault").ok());
}

TEST(Faults, CloseAfterExecuteCarriesThePlacementOutAndAnswersNothing) {
    auto fx = start_exchange();
    ASSERT_TRUE(fx);
    // Unlike close_after_request, this kind lets the call take effect before the connection ends.
    FaultRule rule = fault(Service::https, FaultKind::close_after_execute);
    rule.rpc_method = "SportsAPING/v1.0/placeOrders";
    fx->add_fault(rule);
    auto client = connect_to(fx->https_port(), *fx, "api.test");
    ASSERT_TRUE(client);
    // The client never learns a bet id here, so the reference it chose itself is what ties the
    // order on the book to this request.
    const json instruction = {{"selectionId", 47972}, {"handicap", 0}, {"side", "BACK"}, {"orderType", "LIMIT"},
                              {"customerOrderRef", "kept-ref"},
                              {"limitOrder", {{"size", 2}, {"price", 5}, {"persistenceType", "LAPSE"}}}};
    auto reply = client->request(
        "POST", "/exchange/betting/json-rpc/v1", rpc_headers(),
        rpc_body("SportsAPING/v1.0/placeOrders", {{"marketId", "1.200806927"}, {"instructions", {instruction}}}), 1s);
    EXPECT_FALSE(reply.ok()) << "the connection ends without an answer";
    ASSERT_EQ(fx->orders().size(), 1u) << "yet the order is on the book";
    EXPECT_EQ(fx->orders()[0].customer_order_ref, "kept-ref");
}

}  // namespace
}  // namespace fake_exchange::testing
