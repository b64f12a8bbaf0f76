/*
 * Turns each PEM identity into its own Asio server context, loading certificate and key from
 * memory. The three contexts share the same protocol limits and differ only in what they present.
 * If one cannot be set up, the caller gets that error and no contexts.
 */
#include "fake_exchange/tls_contexts.h"

namespace fake_exchange {
namespace {

util::Result<std::unique_ptr<asio::ssl::context>> server_context(const PemIdentity& identity) {
    auto ctx = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_server);
    asio::error_code ec;
    SSL_CTX_set_min_proto_version(ctx->native_handle(), TLS1_2_VERSION);
    SSL_CTX_set_max_proto_version(ctx->native_handle(), TLS1_3_VERSION);
    ctx->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                         asio::ssl::context::no_sslv3,
                     ec);
    // Each step runs only if the last succeeded, so a later call cannot overwrite an earlier
    // error. The certificate goes first, so OpenSSL can check the key against it.
    if (!ec) ctx->use_certificate_chain(asio::buffer(identity.certificate), ec);
    if (!ec) ctx->use_private_key(asio::buffer(identity.private_key), asio::ssl::context::pem, ec);
    if (ec) return util::err("TLS server setup failed: " + ec.message());
    return ctx;
}

}  // namespace

util::Result<TlsContexts> make_tls_contexts(const TlsIdentities& identities) {
    auto trusted = server_context(identities.trusted);
    if (!trusted) return util::err(trusted.error());
    auto wrong = server_context(identities.wrong_name);
    if (!wrong) return util::err(wrong.error());
    auto untrusted = server_context(identities.untrusted);
    if (!untrusted) return util::err(untrusted.error());
    return TlsContexts{std::move(*trusted), std::move(*wrong), std::move(*untrusted)};
}

}  // namespace fake_exchange
