/*
 * Checks how an HTTP request is cut out of a byte stream. Each feed adds bytes and returns the
 * state; once that is complete, take hands over the request and leaves later bytes in the parser
 * for the next one. Bodies are framed by length or by chunks, and malformed input has to end in
 * the failed state with a fixed error text.
 */
#include "fake_exchange/http_parser.h"

#include <gtest/gtest.h>

namespace fake_exchange {
namespace {

using State = HttpRequestParser::State;

TEST(HttpRequestParser, FramesBodiesWhetherFedWholeOrByteByByte) {
    const struct {
        const char* name;
        // The binary row needs an explicit length, since a plain literal would end at its NUL: 39
        // bytes of head and 3 of body make 42.
        std::string wire;
        std::string body;
    } cases[] = {
        {"no body", "GET /view/login?url=x HTTP/1.1\r\nHost: a\r\n\r\n", ""},
        {"content length", "POST /p HTTP/1.1\r\nContent-Length: 5\r\n\r\nhello", "hello"},
        {"chunked with extension and trailer",
         "POST /p HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n4;x=y\r\nwiki\r\n5\r\npedia\r\n0\r\nT: v\r\n\r\n",
         "wikipedia"},
        {"binary body", std::string("POST /p HTTP/1.1\r\ncontent-length: 3\r\n\r\n\0\xff\r", 42),
         std::string("\0\xff\r", 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequestParser whole;
        ASSERT_EQ(whole.feed(c.wire), State::complete);
        EXPECT_EQ(whole.take().body, c.body);

        HttpRequestParser bytewise;
        State state = State::need_more;
        for (size_t i = 0; i < c.wire.size(); ++i) {
            // Checked before every byte, so the parser may report complete only on the last one.
            // In the chunked row that is the LF of the empty line after the trailer.
            ASSERT_EQ(state, State::need_more) << "complete before byte " << i;
            state = bytewise.feed(c.wire.substr(i, 1));
        }
        ASSERT_EQ(state, State::complete);
        EXPECT_EQ(bytewise.take().body, c.body);
    }
}

TEST(HttpRequestParser, ReadsRequestLineHeadersAndPipelinedRequests) {
    HttpRequestParser parser;
    // One feed holds two whole requests and the request line of a third.
    ASSERT_EQ(parser.feed("POST /exchange/betting/json-rpc/v1?x=1 HTTP/1.1\r\nX-Authentication:  tok \r\n"
                          "Content-Length: 2\r\n\r\n{}GET /b HTTP/1.0\r\nConnection: keep-alive\r\n\r\nGET /c HTTP/1.1\r\n"),
              State::complete);
    HttpRequest first = parser.take();
    EXPECT_EQ(first.method, "POST");
    EXPECT_EQ(first.path(), "/exchange/betting/json-rpc/v1");
    EXPECT_EQ(first.query(), "x=1");
    // Header names match in any case, and the spaces around the value are gone.
    EXPECT_EQ(first.header("x-authentication"), "tok");
    EXPECT_TRUE(first.keep_alive());
    // An empty feed adds nothing but makes the parser work on the bytes left after take.
    ASSERT_EQ(parser.feed(""), State::complete);
    HttpRequest second = parser.take();
    EXPECT_EQ(second.target, "/b");
    // HTTP/1.0 closes by default, so this result comes from the Connection header; the first
    // request stays open by the HTTP/1.1 default.
    EXPECT_TRUE(second.keep_alive());
    // Completes the third request, whose first line has been waiting since the first feed.
    EXPECT_EQ(parser.feed("Connection: close\r\n\r\n"), State::complete);
    EXPECT_FALSE(parser.take().keep_alive());
}

TEST(HttpRequestParser, RefusesMalformedRequests) {
    // In the row with chunk size 2 and data abc, the c stands where the CR has to be. A length
    // together with chunked coding is refused, since the two could frame the body differently.
    const struct {
        const char* wire;
        const char* error;
    } cases[] = {
        {"GET /\r\n\r\n", "malformed request line"},
        {"GET / HTTP/2\r\n\r\n", "unsupported HTTP version"},
        {"GET / HTTP/1.1\r\nNoColon\r\n\r\n", "malformed header line"},
        {"POST / HTTP/1.1\r\nContent-Length: 1x\r\n\r\n", "invalid Content-Length"},
        {"POST / HTTP/1.1\r\nContent-Length: 99999999999\r\n\r\n", "request body too large"},
        {"POST / HTTP/1.1\r\nTransfer-Encoding: gzip\r\n\r\n", "unsupported transfer coding"},
        {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", "invalid chunk size"},
        {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nabc\r\n", "chunk not followed by CRLF"},
        {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\nContent-Length: 3\r\n\r\n",
         "both Content-Length and Transfer-Encoding"},
    };
    for (const auto& c : cases) {
        HttpRequestParser parser;
        EXPECT_EQ(parser.feed(c.wire), State::failed) << c.wire;
        EXPECT_EQ(parser.error(), c.error) << c.wire;
    }
    HttpRequestParser endless;
    // No line end follows the long value, so the parser has to fail on size alone instead of
    // asking for more bytes.
    EXPECT_EQ(endless.feed("GET / HTTP/1.1\r\nX: " + std::string(HttpRequestParser::max_header_bytes, 'a')),
              State::failed);
}

}  // namespace
}  // namespace fake_exchange
