#pragma once

#include "util/result.h"

#include <openssl/ssl.h>

#include <memory>
#include <string_view>
#include <vector>

namespace net {

// The certification authorities an exchange connection (the stream and every HTTPS client)
// trusts, and nothing else: no system store, no environment. Production uses the compiled-in
// public roots; tests pass their own CA here.
class RootCertificates {
public:
    static util::Result<RootCertificates> compiled_in();

    // Adds every certificate of a PEM text; fails when it holds none or one does not parse.
    util::Result<util::Unit> add_pem(std::string_view pem);
    std::size_t size() const { return certificates_.size(); }

    // Makes these the context's only trust anchors.
    util::Result<util::Unit> install(SSL_CTX* context) const;

private:
    struct FreeX509 {
        void operator()(X509* certificate) const { X509_free(certificate); }
    };
    std::vector<std::shared_ptr<X509>> certificates_;
};

}  // namespace net
