/*
 * Turns the bytes of one connection into requests, however they were split over reads. feed
 * appends to one buffer and parse starts again from its front each time, so no position inside a
 * half-read request is kept between calls. consumed_ is set when a request is complete, and take
 * uses it to cut that request off the buffer. The caller feeds until the state is complete, takes
 * the request, then asks again, because take may already have parsed the next one. After a failure
 * feed accepts no more bytes.
 */
#include "fake_exchange/http_parser.h"

#include <charconv>

namespace fake_exchange {
namespace {

// Strips spaces and tabs, the optional whitespace HTTP allows around values. The result is a view
// into the argument's text, which must outlive it.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool is_token_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

}  // namespace

// Bytes that arrive while a complete request waits are stored but not parsed, since parsing would
// overwrite request_ before take has handed it out. Feeding an empty view is how a caller learns
// the state after take.
HttpRequestParser::State HttpRequestParser::feed(std::string_view bytes) {
    if (state_ == State::failed) return state_;
    buffer_.append(bytes);
    if (state_ == State::complete) return state_;
    return state_ = parse();
}

// Call it in the complete state, when consumed_ holds the length of the request. The erase has to
// come before parse, which reads from offset 0; a pipelined request can make the state complete
// again at once.
HttpRequest HttpRequestParser::take() {
    HttpRequest out = std::move(request_);
    request_ = HttpRequest{};
    buffer_.erase(0, consumed_);
    consumed_ = 0;
    state_ = State::need_more;
    if (!buffer_.empty()) state_ = parse();
    return out;
}

// Stores the text but not the state; feed and take assign the returned value to state_.
HttpRequestParser::State HttpRequestParser::fail(std::string text) {
    error_ = std::move(text);
    return State::failed;
}

HttpRequestParser::State HttpRequestParser::parse() {
    // Blank lines before a request line are tolerated, as RFC 9112 allows.
    size_t start = 0;
    while (buffer_.compare(start, 2, "\r\n") == 0) start += 2;
    // The first empty line ends the head. Offsets here count from the start of buffer_, so
    // consumed_ later covers the skipped blank lines too.
    const size_t head_end = buffer_.find("\r\n\r\n", start);
    if (head_end == std::string::npos) {
        // Checked on an unfinished head as well, so a head that does not end is refused once it
        // passes 64 KiB instead of being collected further.
        if (buffer_.size() - start > max_header_bytes) return fail("request head too large");
        return State::need_more;
    }
    if (head_end - start > max_header_bytes) return fail("request head too large");

    // An earlier pass may have filled the headers and then stopped for lack of body bytes; without
    // this reset they would be appended a second time.
    request_ = HttpRequest{};
    // A view into buffer_, so the buffer must not change while it is in use. It leaves out the
    // closing CRLF pair: the last line has no line end, and a request without headers gives npos
    // for line_end.
    std::string_view head(buffer_.data() + start, head_end - start);
    const size_t line_end = head.find("\r\n");
    std::string_view line = head.substr(0, line_end);
    const size_t sp1 = line.find(' ');
    // A missing first space carries npos into sp2, so the test below refuses anything but exactly
    // two spaces. In "GET /a HTTP/1.1" they stand at 3 and 6, and the target has 6 - 3 - 1 = 2
    // characters.
    const size_t sp2 = sp1 == std::string_view::npos ? sp1 : line.find(' ', sp1 + 1);
    if (sp2 == std::string_view::npos || line.find(' ', sp2 + 1) != std::string_view::npos)
        return fail("malformed request line");
    request_.method = std::string(line.substr(0, sp1));
    request_.target = std::string(line.substr(sp1 + 1, sp2 - sp1 - 1));
    request_.version = std::string(line.substr(sp2 + 1));
    if (request_.method.empty() || request_.target.empty()) return fail("malformed request line");
    for (char c : request_.method)
        if (!is_token_char(c)) return fail("malformed request line");
    if (request_.version != "HTTP/1.1" && request_.version != "HTTP/1.0") return fail("unsupported HTTP version");

    std::string_view rest = line_end == std::string_view::npos ? std::string_view() : head.substr(line_end + 2);
    while (!rest.empty()) {
        const size_t end = rest.find("\r\n");
        std::string_view field = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 2);
        const size_t colon = field.find(':');
        if (colon == 0 || colon == std::string_view::npos) return fail("malformed header line");
        std::string_view name = field.substr(0, colon);
        // A space is no token character, so "Host : x" is refused, and so is a continuation line
        // that begins with a space.
        for (char c : name)
            if (!is_token_char(c)) return fail("malformed header name");
        request_.headers.emplace_back(std::string(name), std::string(trim(field.substr(colon + 1))));
    }

    const size_t body_start = head_end + 4;
    const auto encoding = request_.header("Transfer-Encoding");
    const auto length = request_.header("Content-Length");
    if (encoding) {
        if (!iequals(trim(*encoding), "chunked")) return fail("unsupported transfer coding");
        // With both headers present the end of the body would be ambiguous, so neither is
        // preferred.
        if (length) return fail("both Content-Length and Transfer-Encoding");
        return parse_chunked(body_start);
    }
    size_t body_length = 0;
    if (length) {
        const std::string_view digits = trim(*length);
        // The whole text must be digits: "12x", "+5", "-1" and a number too large for size_t are
        // all refused. Without the header the length stays 0 and the request has no body.
        auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), body_length);
        if (ec != std::errc() || ptr != digits.data() + digits.size() || digits.empty())
            return fail("invalid Content-Length");
        if (body_length > max_body_bytes) return fail("request body too large");
    }
    // body_start is at most the buffer size, because the empty line was found, so this subtraction
    // cannot wrap.
    if (buffer_.size() - body_start < body_length) return State::need_more;
    request_.body = buffer_.substr(body_start, body_length);
    consumed_ = body_start + body_length;
    return State::complete;
}

// Decodes from the first chunk again on each pass; body is local, so a pass that ends in need_more
// leaves nothing behind. For "4 CRLF abcd CRLF 0 CRLF CRLF" pos moves by 3 + 4 + 2 = 9 to the last
// chunk, then by 3 and 2 to the end, 14 bytes in all.
HttpRequestParser::State HttpRequestParser::parse_chunked(size_t pos) {
    std::string body;
    // A chunk before the last carries at least one byte, so a body within the limit needs at most
    // max_body_bytes chunks plus the closing one.
    for (size_t chunks = 0; chunks <= max_body_bytes; ++chunks) {
        const size_t line_end = buffer_.find("\r\n", pos);
        if (line_end == std::string::npos) return State::need_more;
        std::string_view size_text(buffer_.data() + pos, line_end - pos);
        // Chunk extensions after ';' are dropped. The size is hexadecimal: "1A" means 26 bytes.
        size_text = trim(size_text.substr(0, size_text.find(';')));
        size_t size = 0;
        auto [ptr, ec] = std::from_chars(size_text.data(), size_text.data() + size_text.size(), size, 16);
        if (ec != std::errc() || ptr != size_text.data() + size_text.size() || size_text.empty())
            return fail("invalid chunk size");
        if (body.size() + size > max_body_bytes) return fail("request body too large");
        pos = line_end + 2;
        if (size == 0) {
            // Trailer fields up to the empty line; they are read and dropped.
            for (size_t trailers = 0; trailers <= 100; ++trailers) {
                const size_t end = buffer_.find("\r\n", pos);
                if (end == std::string::npos) return State::need_more;
                // A line end right at pos is the empty line that closes the trailers. The loop
                // reads up to 101 lines, which leaves room for 100 fields before it.
                const bool last = end == pos;
                pos = end + 2;
                if (last) {
                    request_.body = std::move(body);
                    consumed_ = pos;
                    return State::complete;
                }
            }
            return fail("too many trailer fields");
        }
        // Waits for the data and its CRLF together, so the comparison below always has both bytes
        // to look at.
        if (buffer_.size() < pos + size + 2) return State::need_more;
        if (buffer_.compare(pos + size, 2, "\r\n") != 0) return fail("chunk not followed by CRLF");
        body.append(buffer_, pos, size);
        pos += size + 2;
    }
    return fail("too many chunks");
}

}  // namespace fake_exchange
