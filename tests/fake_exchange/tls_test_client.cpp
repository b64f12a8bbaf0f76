/*
 * Gives tests blocking calls over an asynchronous TLS stream. Each network step is started through
 * run, which drives the io_context until the step completes or its time is up. Reads share
 * buffer_: a line read can take in more than its line, and the surplus must be used by the next
 * read before the socket is touched again. The HTTP calls are built on the same write and line
 * reads, so raw and HTTP use can follow each other on one connection. A step that times out closes
 * the socket, which ends the client's use.
 */
#include "tls_test_client.h"

#include <asio/ssl/host_name_verification.hpp>

#include <charconv>

namespace fake_exchange::testing {

// The first match wins; an absent header and an empty one both give an empty string.
std::string HttpReply::header(const std::string& name) const {
    for (const auto& [k, v] : headers)
        if (iequals(k, name)) return v;
    return "";
}

// stream_ is built from io_ and tls_, so those two must stay declared before it in the class.
TlsTestClient::TlsTestClient() : tls_(asio::ssl::context::tls_client), stream_(io_, tls_) {}

template <class Start>
asio::error_code TlsTestClient::run(Start start, std::chrono::milliseconds timeout) {
    bool done = false;
    asio::error_code result = asio::error::timed_out;
    start([&](asio::error_code ec) {
        done = true;
        result = ec;
    });
    // A context that ran out of work in an earlier call stays stopped, and run_for would return at
    // once without this.
    io_.restart();
    io_.run_for(timeout);
    if (!done) {
        asio::error_code ignored;
        // Closing cancels the pending operation, and the second run lets its handler finish while
        // done, result and the caller's buffers, which it holds by reference, still exist.
        stream_.next_layer().close(ignored);
        io_.restart();
        io_.run_for(500ms);
        return asio::error::timed_out;
    }
    return result;
}

util::Result<std::unique_ptr<TlsTestClient>> TlsTestClient::connect(uint16_t port, const Options& options) {
    std::unique_ptr<TlsTestClient> client(new TlsTestClient());
    if (!options.ca_pem.empty()) {
        asio::error_code ec;
        client->tls_.add_certificate_authority(asio::buffer(options.ca_pem), ec);
        if (ec) return util::err("bad CA: " + ec.message());
        client->stream_.set_verify_mode(asio::ssl::verify_peer);
        // The certificate is checked against the configured host name, although the connection
        // itself goes to the loopback address.
        client->stream_.set_verify_callback(asio::ssl::host_name_verification(options.host));
    }
    SSL_set_tlsext_host_name(client->stream_.native_handle(), options.host.c_str());
    const asio::ip::tcp::endpoint endpoint(asio::ip::make_address_v4("127.0.0.1"), port);
    auto ec = client->run([&](auto done) { client->stream_.next_layer().async_connect(endpoint, done); },
                          options.timeout);
    if (ec) return util::err("connect: " + ec.message());
    // The handshake gets the full time-out anew, so with the default of 3 s connecting can take
    // about 6 s in all.
    ec = client->run([&](auto done) { client->stream_.async_handshake(asio::ssl::stream_base::client, done); },
                     options.timeout);
    if (ec) return util::err("handshake: " + ec.message());
    return client;
}

util::Result<util::Unit> TlsTestClient::write(const std::string& bytes) {
    auto ec = run([&](auto done) { asio::async_write(stream_, asio::buffer(bytes), [done](auto e, size_t) { done(e); }); },
                  3s);
    if (ec) return util::err("write: " + ec.message());
    return util::Unit{};
}

util::Result<std::string> TlsTestClient::read_line(std::chrono::milliseconds timeout) {
    size_t size = 0;
    auto ec = run([&](auto done) {
        // May read past the newline: if "a\r\nb" arrives, size is 3, "a\r\n" is returned and "b"
        // stays in buffer_. More than 4 MiB without a newline is an error.
        asio::async_read_until(stream_, asio::dynamic_buffer(buffer_, 4 * 1024 * 1024), "\n",
                               [done, &size](auto e, size_t n) {
                                   size = n;
                                   done(e);
                               });
    }, timeout);
    if (ec) return util::err("read: " + ec.message());
    std::string line = buffer_.substr(0, size);
    buffer_.erase(0, size);
    return line;
}

util::Result<std::string> TlsTestClient::read_some(std::chrono::milliseconds timeout) {
    // Bytes left over from a line read come first, and are returned without waiting on the
    // network.
    if (!buffer_.empty()) return std::exchange(buffer_, std::string());
    std::string chunk(64 * 1024, '\0');
    size_t size = 0;
    auto ec = run([&](auto done) {
        stream_.async_read_some(asio::buffer(chunk), [done, &size](auto e, size_t n) {
            size = n;
            done(e);
        });
    }, timeout);
    if (ec) return util::err("read: " + ec.message());
    chunk.resize(size);
    return chunk;
}

util::Result<HttpReply> TlsTestClient::read_response(std::chrono::milliseconds timeout) {
    // One deadline covers status line, headers and body. The 1 ms floor keeps a wait from becoming
    // zero or negative once it has passed.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    auto remaining = [&] {
        return std::max(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()),
                        std::chrono::milliseconds(1));
    };
    HttpReply reply;
    auto status_line = read_line(remaining());
    if (!status_line) return util::err(status_line.error());
    // The prefix is nine characters long, so in "HTTP/1.1 200 OK" the code is the three characters
    // from index 9.
    if (status_line->rfind("HTTP/1.1 ", 0) != 0) return util::err("not an HTTP response: " + *status_line);
    reply.status = std::stoi(status_line->substr(9, 3));
    size_t length = 0;
    for (int n = 0; n < 100; ++n) {
        auto line = read_line(remaining());
        if (!line) return util::err(line.error());
        if (*line == "\r\n") break;
        const auto colon = line->find(':');
        std::string value = line->substr(colon + 1);
        while (!value.empty() && (value.front() == ' ')) value.erase(0, 1);
        while (!value.empty() && (value.back() == '\n' || value.back() == '\r')) value.pop_back();
        reply.headers.emplace_back(line->substr(0, colon), value);
        if (iequals(line->substr(0, colon), "Content-Length")) length = std::stoul(value);
    }
    // The header reads may have brought in part of the body already, so only what is lacking is
    // fetched. read_some would not do here, as it hands back buffer_ before going to the socket.
    for (int n = 0; n < 10'000 && buffer_.size() < length; ++n) {
        std::string chunk(64 * 1024, '\0');
        size_t size = 0;
        auto ec = run([&](auto done) {
            stream_.async_read_some(asio::buffer(chunk), [done, &size](auto e, size_t got) {
                size = got;
                done(e);
            });
        }, remaining());
        if (ec) return util::err("body: " + ec.message());
        buffer_.append(chunk, 0, size);
    }
    reply.body = buffer_.substr(0, length);
    // Bytes beyond Content-Length belong to whatever comes next and stay buffered; without that
    // header the body is empty.
    buffer_.erase(0, length);
    return reply;
}

util::Result<HttpReply> TlsTestClient::request(const std::string& method, const std::string& target,
                                               const HeaderList& headers, const std::string& body,
                                               std::chrono::milliseconds timeout) {
    std::string text = method + " " + target + " HTTP/1.1\r\nHost: api.test\r\n";
    for (const auto& [k, v] : headers) text += k + ": " + v + "\r\n";
    text += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    auto written = write(text);
    if (!written) return util::err(written.error());
    // The time-out covers the response alone; the write before it has its own limit of 3 s.
    return read_response(timeout);
}

// Discards incoming data until a read fails, and takes a failure other than a time-out as closed.
// The time-out applies to each read, not to the whole call. An answer of false after a time-out
// leaves this client's socket closed by run, so make this the last call on the connection.
bool TlsTestClient::closed_by_peer(std::chrono::milliseconds timeout) {
    for (int n = 0; n < 1000; ++n) {
        auto got = read_some(timeout);
        if (!got) return got.error().find("timed out") == std::string::npos &&
                          got.error().find("Connection timed out") == std::string::npos;
    }
    return false;
}

}  // namespace fake_exchange::testing
