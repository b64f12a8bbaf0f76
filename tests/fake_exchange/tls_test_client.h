#pragma once

#include <asio.hpp>
#include <asio/ssl.hpp>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "fake_exchange/http_message.h"
#include "util/result.h"

namespace fake_exchange::testing {

using namespace std::chrono_literals;

struct HttpReply {
    int status = 0;
    HeaderList headers;
    std::string body;
    std::string header(const std::string& name) const;
};

// A small blocking TLS client for the tests: every operation is bounded by its time-out.
class TlsTestClient {
public:
    struct Options {
        std::string host = "stream-api.test";  // SNI and the name checked in the certificate
        std::string ca_pem;                    // empty: no verification
        std::chrono::milliseconds timeout = 3s;
    };

    static util::Result<std::unique_ptr<TlsTestClient>> connect(uint16_t port, const Options& options);

    util::Result<util::Unit> write(const std::string& bytes);
    // Bytes up to and including the next "\n".
    util::Result<std::string> read_line(std::chrono::milliseconds timeout = 3s);
    // Whatever one read returns.
    util::Result<std::string> read_some(std::chrono::milliseconds timeout = 3s);
    util::Result<HttpReply> read_response(std::chrono::milliseconds timeout = 3s);
    util::Result<HttpReply> request(const std::string& method, const std::string& target, const HeaderList& headers,
                                    const std::string& body, std::chrono::milliseconds timeout = 3s);
    // True when the server has closed or reset the connection (no data within the time-out
    // counts as open).
    bool closed_by_peer(std::chrono::milliseconds timeout = 2s);

private:
    TlsTestClient();
    template <class Start>
    asio::error_code run(Start start, std::chrono::milliseconds timeout);

    asio::io_context io_;
    asio::ssl::context tls_;
    asio::ssl::stream<asio::ip::tcp::socket> stream_;
    std::string buffer_;
};

}  // namespace fake_exchange::testing
