/*
 * Parses PEM texts into certificates and loads them into a new OpenSSL store for each TLS context.
 * The certificates are reference-counted, so copies of a set share them and the last owner frees
 * them. Installing leaves the set unchanged and can be repeated for further contexts.
 */
#include "net/root_certificates.h"

#include "net/public_roots.h"

#include <openssl/err.h>
#include <openssl/pem.h>

#include <string>

namespace net {

util::Result<RootCertificates> RootCertificates::compiled_in() {
    RootCertificates roots;
    for (const std::string_view pem : public_root_certificates()) {
        auto added = roots.add_pem(pem);
        if (!added) return util::err(added.error());
    }
    return roots;
}

util::Result<util::Unit> RootCertificates::add_pem(std::string_view pem) {
    // The BIO reads the caller's memory in place, which is enough as it does not outlive this
    // call.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())),
                                                  &BIO_free);
    if (!bio) return util::err("root certificates: out of memory");
    std::size_t read = 0;
    while (X509* certificate = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr)) {
        certificates_.emplace_back(certificate, FreeX509{});
        ++read;
    }
    // The loop ends on the end of the text, which OpenSSL reports as "no start line".
    const unsigned long last = ERR_peek_last_error();
    const bool clean_end = ERR_GET_REASON(last) == PEM_R_NO_START_LINE;
    // The error queue belongs to the thread; an entry left here could be taken for the failure of
    // a later TLS call.
    ERR_clear_error();
    // An empty text also ends cleanly, hence the count. On failure the certificates read so far
    // remain in the set, which compiled_in then discards.
    if (read == 0 || !clean_end) return util::err("root certificates: a PEM certificate does not parse");
    return util::Unit{};
}

util::Result<util::Unit> RootCertificates::install(SSL_CTX* context) const {
    X509_STORE* store = X509_STORE_new();
    if (!store) return util::err("root certificates: out of memory");
    for (const auto& certificate : certificates_) {
        // The store takes its own reference to each certificate, so freeing the store leaves the
        // set intact.
        if (X509_STORE_add_cert(store, certificate.get()) != 1) {
            ERR_clear_error();
            X509_STORE_free(store);
            return util::err("root certificates: a certificate was refused");
        }
    }
    // The context takes the store; whatever it held before (nothing is loaded by default) goes.
    SSL_CTX_set_cert_store(context, store);
    return util::Unit{};
}

}  // namespace net
