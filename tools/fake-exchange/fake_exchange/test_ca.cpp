/*
 * Uses OpenSSL to build two self-signed test CAs and three server certificates in memory, and
 * returns them as PEM text. Each CA is made before the server certificates it signs, because
 * signing needs the issuer's certificate and private key. One certificate builder serves both
 * kinds and picks the extensions by role. The second CA's certificate is not returned, so a client
 * given only the returned CA cannot verify the identity it signed. The first failing step ends the
 * run with its error, and owning pointers free the OpenSSL objects made so far.
 */
#include "fake_exchange/test_ca.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

namespace fake_exchange {
namespace {

struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
    void operator()(X509* c) const { X509_free(c); }
};
struct BioFree {
    void operator()(BIO* b) const { BIO_free(b); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

struct KeyAndCert {
    Key key;
    Cert cert;
};

Key new_key() { return Key(EVP_EC_gen("P-256")); }

// OpenSSL parses the value text, and the context gives it the subject and issuer certificates that
// values such as "hash" and "keyid" are computed from. X509_add_ext stores a copy, so the
// extension is freed here whether or not adding it worked.
bool add_extension(X509* cert, X509* parent, int nid, const std::string& value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, parent, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
    if (!ext) return false;
    const bool ok = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return ok;
}

// Builds a certificate for `key`, signed by `signing_key` (itself when `signer_cert` is null).
util::Result<Cert> make_cert(EVP_PKEY* key, const std::string& common_name, X509* signer_cert,
                             EVP_PKEY* signing_key, bool is_ca, const std::string& san) {
    Cert cert(X509_new());
    if (!cert) return util::err("certificate allocation failed");
    unsigned char serial[16];
    if (RAND_bytes(serial, sizeof serial) != 1) return util::err("no random serial");
    // Clearing the top bit keeps the DER integer positive without an extra leading byte: a first
    // byte of 0xff becomes 0x7f, and the serial stays within 16 bytes.
    serial[0] &= 0x7f;
    BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
    BN_free(bn);
    // The version field counts from zero, so 2 means X.509 v3, which extensions require.
    X509_set_version(cert.get(), 2);
    // Starting an hour in the past lets a peer with a slightly slow clock accept the certificate.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    // The key must be set before the extensions, since the "hash" identifier is a digest of it.
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("Kelvarin fake exchange"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(common_name.c_str()), -1, -1, 0);
    // A CA is its own signer, so its subject name must be complete before it is copied as the
    // issuer name.
    X509* signer = signer_cert ? signer_cert : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    bool ok = true;
    if (is_ca) {
        ok = add_extension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE") &&
             add_extension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign") &&
             add_extension(cert.get(), signer, NID_subject_key_identifier, "hash");
    } else {
        // The "keyid" value is taken from the signer's subject key identifier, which the CA branch
        // adds.
        ok = add_extension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE") &&
             add_extension(cert.get(), signer, NID_key_usage, "critical,digitalSignature") &&
             add_extension(cert.get(), signer, NID_ext_key_usage, "serverAuth") &&
             add_extension(cert.get(), signer, NID_subject_alt_name, san) &&
             add_extension(cert.get(), signer, NID_authority_key_identifier, "keyid");
    }
    if (!ok) return util::err("certificate extension rejected for " + common_name);
    // The signature covers every field and extension, so signing comes last. X509_sign returns the
    // signature size, or 0 on failure.
    if (X509_sign(cert.get(), signing_key, EVP_sha256()) == 0) return util::err("certificate signing failed");
    return cert;
}

util::Result<KeyAndCert> make_ca(const std::string& name) {
    Key key = new_key();
    if (!key) return util::err("CA key generation failed");
    // The null signer with the CA's own key makes it self-signed; the CA branch does not read the
    // empty name list.
    auto cert = make_cert(key.get(), name, nullptr, key.get(), true, "");
    if (!cert) return util::err(cert.error());
    return KeyAndCert{std::move(key), std::move(*cert)};
}

util::Result<KeyAndCert> make_server(const KeyAndCert& ca, const std::string& san) {
    Key key = new_key();
    if (!key) return util::err("server key generation failed");
    auto cert = make_cert(key.get(), "fake-exchange", ca.cert.get(), ca.key.get(), false, san);
    if (!cert) return util::err(cert.error());
    return KeyAndCert{std::move(key), std::move(*cert)};
}

std::string read_bio(BIO* bio) {
    char* data = nullptr;
    // The pointer refers to the BIO's own buffer, which has no terminator, so the bytes are copied
    // by length while the BIO is alive.
    const long len = BIO_get_mem_data(bio, &data);
    return std::string(data, static_cast<size_t>(len));
}

util::Result<std::string> cert_pem(X509* cert) {
    std::unique_ptr<BIO, BioFree> bio(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_X509(bio.get(), cert) != 1) return util::err("certificate PEM encoding failed");
    return read_bio(bio.get());
}

util::Result<PemIdentity> identity_pem(const KeyAndCert& pair) {
    auto cert = cert_pem(pair.cert.get());
    if (!cert) return util::err(cert.error());
    std::unique_ptr<BIO, BioFree> bio(BIO_new(BIO_s_mem()));
    // A null cipher writes the private key unencrypted, so it loads without a password.
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), pair.key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
        return util::err("private key PEM encoding failed");
    return PemIdentity{std::move(*cert), read_bio(bio.get())};
}

}  // namespace

util::Result<TlsIdentities> generate_identities(const std::vector<std::string>& host_names) {
    std::string san;
    // Hosts a and b give "DNS:a,DNS:b," before the loopback address is added; an empty list leaves
    // the address alone.
    for (const auto& host : host_names) san += "DNS:" + host + ",";
    san += "IP:127.0.0.1";

    auto ca = make_ca("Kelvarin fake exchange test CA");
    if (!ca) return util::err(ca.error());
    auto rogue_ca = make_ca("Kelvarin fake exchange rogue CA");
    if (!rogue_ca) return util::err(rogue_ca.error());
    auto trusted = make_server(*ca, san);
    if (!trusted) return util::err(trusted.error());
    // The chain verifies against the returned CA, so a client fails only on the host name check.
    auto wrong = make_server(*ca, "DNS:wrong-name.invalid");
    if (!wrong) return util::err(wrong.error());
    // The names match those of the first certificate, so only the issuer makes verification fail.
    auto untrusted = make_server(*rogue_ca, san);
    if (!untrusted) return util::err(untrusted.error());

    auto ca_pem = cert_pem(ca->cert.get());
    if (!ca_pem) return util::err(ca_pem.error());
    auto trusted_pem = identity_pem(*trusted);
    auto wrong_pem = identity_pem(*wrong);
    auto untrusted_pem = identity_pem(*untrusted);
    if (!trusted_pem) return util::err(trusted_pem.error());
    if (!wrong_pem) return util::err(wrong_pem.error());
    if (!untrusted_pem) return util::err(untrusted_pem.error());
    return TlsIdentities{std::move(*ca_pem), std::move(*trusted_pem), std::move(*wrong_pem),
                         std::move(*untrusted_pem)};
}

}  // namespace fake_exchange
