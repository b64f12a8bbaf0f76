#pragma once

#include <asio/ssl.hpp>

#include <memory>

#include "fake_exchange/test_ca.h"
#include "util/result.h"

namespace fake_exchange {

// Server-side TLS settings (TLS 1.2 and 1.3), one per certificate the servers can present.
struct TlsContexts {
    std::unique_ptr<asio::ssl::context> trusted;
    std::unique_ptr<asio::ssl::context> wrong_name;
    std::unique_ptr<asio::ssl::context> untrusted;
};

util::Result<TlsContexts> make_tls_contexts(const TlsIdentities& identities);

}  // namespace fake_exchange
