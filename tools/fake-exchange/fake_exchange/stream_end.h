#pragma once

namespace fake_exchange {

// How the exchange ends a stream connection on purpose.
enum class StreamEnd {
    fin,           // TCP close without a TLS close notification
    close_notify,  // TLS close notification, then the TCP close
};

}  // namespace fake_exchange
