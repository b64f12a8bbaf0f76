/*
 * Builds minisign public-key and signature files with libsodium for the updater tests. The
 * constructor makes an Ed25519 key pair and a random key id, and both file builders write that id
 * beside their data so a signature can be matched to its key. Each file is Base64-encoded as a
 * whole, on top of the Base64 lines inside it.
 */
#include "updater/test_signer.h"

#include "shell/updater/base64.h"

#include <sodium.h>

#include <stdexcept>

namespace updater_test {
namespace {

std::string bytes_text(const unsigned char* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace

TestSigner::TestSigner() {
    // Must come before any other libsodium call. It returns 1 when the library is already running,
    // so a second signer is no failure.
    if (sodium_init() < 0) throw std::runtime_error("libsodium failed to start");
    crypto_sign_keypair(public_key_.data(), secret_key_.data());
    randombytes_buf(key_id_.data(), key_id_.size());
}

std::string TestSigner::public_key_setting() const {
    // The line holds 2 + 8 + 32 = 42 raw bytes before encoding.
    const std::string key_line =
        "Ed" + bytes_text(key_id_.data(), key_id_.size()) + bytes_text(public_key_.data(), public_key_.size());
    const std::string file = "untrusted comment: minisign public key: TEST\n" + shell::updater::encode_base64(key_line) + "\n";
    return shell::updater::encode_base64(file);
}

std::string TestSigner::sign(std::string_view payload, bool prehashed, std::string_view trusted_comment) const {
    std::array<unsigned char, 64> signature{};
    // The prehashed form signs a 64-byte BLAKE2b digest; the tag "ED" or "Ed" written below tells
    // a verifier which form it has.
    if (prehashed) {
        std::array<unsigned char, crypto_generichash_BYTES_MAX> digest{};
        crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(payload.data()),
                           payload.size(), nullptr, 0);
        crypto_sign_detached(signature.data(), nullptr, digest.data(), digest.size(), secret_key_.data());
    } else {
        crypto_sign_detached(signature.data(), nullptr, reinterpret_cast<const unsigned char*>(payload.data()),
                             payload.size(), secret_key_.data());
    }
    const std::string signature_bytes = bytes_text(signature.data(), signature.size());
    // The second signature covers the 64 raw signature bytes followed by the comment text without
    // its "trusted comment: " label, which binds the comment to this signature.
    const std::string comment_signed = signature_bytes + std::string(trusted_comment);
    std::array<unsigned char, 64> global{};
    crypto_sign_detached(global.data(), nullptr, reinterpret_cast<const unsigned char*>(comment_signed.data()),
                         comment_signed.size(), secret_key_.data());
    const std::string line = std::string(prehashed ? "ED" : "Ed") + bytes_text(key_id_.data(), key_id_.size()) + signature_bytes;
    const std::string file = "untrusted comment: signature from minisign secret key\n" +
                             shell::updater::encode_base64(line) + "\ntrusted comment: " + std::string(trusted_comment) +
                             "\n" + shell::updater::encode_base64(bytes_text(global.data(), global.size())) + "\n";
    return shell::updater::encode_base64(file);
}

// Expects a file as `sign` makes it. Both signatures stay as they were, so a changed comment no
// longer verifies.
std::string with_trusted_comment(std::string_view encoded, std::string_view comment) {
    std::string file = *shell::updater::decode_base64(encoded);
    // The search starts at the first newline because "untrusted comment: " contains the same
    // label; from the start of the file it would match at index 2 of the first line.
    const auto start = file.find("trusted comment: ", file.find('\n')) + std::string_view("trusted comment: ").size();
    file.replace(start, file.find('\n', start) - start, comment);
    return shell::updater::encode_base64(file);
}

}  // namespace updater_test
