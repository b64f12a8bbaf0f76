#pragma once

#include "net/root_certificates.h"
#include "stream/stop_signal.h"
#include "stream/stream_connection.h"
#include "stream/subscription_params.h"
#include "util/result.h"

#include <asio/awaitable.hpp>
#include <asio/ip/tcp.hpp>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace stream {

// Connect time-outs of the supervisor's dials.
inline constexpr std::chrono::milliseconds kConnectTimeout{10000};
inline constexpr std::chrono::milliseconds kLateReconnectConnectTimeout{4000};

using Endpoints = std::vector<asio::ip::tcp::endpoint>;
// Host and port to the addresses to try, in order; cancellable.
using Resolve = std::function<asio::awaitable<util::Result<Endpoints>>(std::string host, std::string port)>;

// The system resolver; a literal address is taken as it is.
asio::awaitable<util::Result<Endpoints>> system_resolve(std::string host, std::string port);

struct DialSeams {
    Resolve resolve;
    Sleep sleep;
    std::function<void(std::string_view event, std::string_view detail)> log;
    StopSignal stop;
};

// The system resolver, steady timers, the connection log, STOP_REQUESTED and STOP_NOTIFY.
DialSeams process_dial_seams();

// Makes the stream connection: TCP and TLS within the connect time-out, then authentication,
// the market subscription and, when markets are wanted, the order subscription, written back
// to back without waiting for answers. Run by the supervisor's task only.
class StreamDialer {
public:
    StreamDialer(net::RootCertificates roots, DialSeams seams);

    // Closes the slots' connection first; on success fills both slots. A stop request ends it
    // at once with "dial aborted (stop requested)".
    asio::awaitable<util::Result<util::Unit>> dial(ConnectionSlots& slots, SubscriptionParams params,
                                                   std::chrono::milliseconds connect_timeout) const;

private:
    asio::awaitable<util::Result<util::Unit>> connect_and_subscribe(ConnectionSlots& slots,
                                                                    const SubscriptionParams& params,
                                                                    std::chrono::milliseconds connect_timeout) const;
    asio::awaitable<util::Result<std::shared_ptr<TlsConnection>>> generate_stream(
        const SubscriptionParams& params, std::chrono::milliseconds connect_timeout) const;

    net::RootCertificates roots_;
    DialSeams seams_;
};

// The request writers on an open connection; each copies its clocks from GLOBAL first.
asio::awaitable<util::Result<util::Unit>> send_market_subscription(StreamWriter& writer, std::string_view market_ids);
asio::awaitable<util::Result<util::Unit>> send_order_subscription(StreamWriter& writer);

// Why a host cannot be a TLS server name; nothing for a DNS name or an IP address.
std::optional<std::string> server_name_problem(std::string_view host);

}  // namespace stream
