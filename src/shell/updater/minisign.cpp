/*
 * Parses minisign keys and signatures and verifies an update against them. Both parsers undo an
 * outer Base64 layer, split the file into lines and decode the inner Base64 lines into fixed-size
 * fields. verify_signature_origin needs only the parsed signature and key, so it can run before
 * the payload is there; verify_payload repeats it and then checks the payload itself.
 */
#include "shell/updater/minisign.h"

#include "shell/updater/base64.h"

#include <sodium.h>

#include <cstring>
#include <vector>

namespace shell::updater {
namespace {

constexpr std::string_view kUntrustedPrefix = "untrusted comment: ";
constexpr std::string_view kTrustedPrefix = "trusted comment: ";
constexpr std::size_t kAlgorithmBytes = 2;
// Algorithm, key id and key: 2 + 8 + 32 = 42 bytes. The signature line is 2 + 8 + 64 = 74.
constexpr std::size_t kKeyLineBytes = kAlgorithmBytes + 8 + 32;
constexpr std::size_t kSignatureLineBytes = kAlgorithmBytes + 8 + 64;

bool sodium_ready() {
    // sodium_init answers 1 when the library was already initialised, so only a negative result is
    // a failure. The static keeps the first outcome for later calls.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// The lines are views into the given text, which must outlive them. A final newline adds no empty
// line: "a\nb\n" gives two lines, with a carriage return dropped from the end of each if present.
std::vector<std::string_view> split_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// Copies exactly N bytes without checking the source, so callers must have verified the decoded
// length first.
template <std::size_t N>
void copy_bytes(std::array<unsigned char, N>& into, std::string_view from) {
    std::memcpy(into.data(), from.data(), N);
}

const unsigned char* bytes_of(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

}  // namespace

util::Result<MinisignPublicKey> parse_public_key(std::string_view configured) {
    const std::string_view bad = "the update key is not a minisign public key";
    const auto file = decode_base64(configured);
    if (!file) return util::err(std::string(bad));
    const auto lines = split_lines(*file);
    if (lines.size() < 2 || !lines[0].starts_with(kUntrustedPrefix)) return util::err(std::string(bad));
    const auto key_line = decode_base64(lines[1]);
    if (!key_line || key_line->size() != kKeyLineBytes || key_line->substr(0, kAlgorithmBytes) != "Ed") {
        return util::err(std::string(bad));
    }
    MinisignPublicKey key;
    copy_bytes(key.key_id, std::string_view(*key_line).substr(kAlgorithmBytes, 8));
    copy_bytes(key.key, std::string_view(*key_line).substr(kAlgorithmBytes + 8));
    return key;
}

util::Result<MinisignSignature> parse_signature(std::string_view encoded) {
    const std::string_view bad = "the update signature is not a minisign signature";
    const auto file = decode_base64(encoded);
    if (!file) return util::err(std::string(bad));
    const auto lines = split_lines(*file);
    // Four lines are needed: comment, signature, trusted comment, global signature. Lines after
    // the fourth are ignored.
    if (lines.size() < 4 || !lines[0].starts_with(kUntrustedPrefix) || !lines[2].starts_with(kTrustedPrefix)) {
        return util::err(std::string(bad));
    }
    const auto signature_line = decode_base64(lines[1]);
    const auto global = decode_base64(lines[3]);
    if (!signature_line || signature_line->size() != kSignatureLineBytes || !global || global->size() != 64) {
        return util::err(std::string(bad));
    }
    MinisignSignature signature;
    const std::string_view algorithm = std::string_view(*signature_line).substr(0, kAlgorithmBytes);
    // The two tags differ only in case, so the comparison must stay case-sensitive.
    if (algorithm == "Ed") {
        signature.algorithm = SignatureAlgorithm::Ed25519;
    } else if (algorithm == "ED") {
        signature.algorithm = SignatureAlgorithm::Ed25519Prehashed;
    } else {
        return util::err("the update signature uses an unknown algorithm");
    }
    copy_bytes(signature.key_id, std::string_view(*signature_line).substr(kAlgorithmBytes, 8));
    copy_bytes(signature.signature, std::string_view(*signature_line).substr(kAlgorithmBytes + 8));
    // The prefix is left out because the global signature covers only the comment's text.
    signature.trusted_comment = std::string(lines[2].substr(kTrustedPrefix.size()));
    copy_bytes(signature.global_signature, *global);
    return signature;
}

util::Result<util::Unit> verify_signature_origin(const MinisignSignature& signature, const MinisignPublicKey& key) {
    if (!sodium_ready()) return util::err("the signature library failed to start");
    // Comparing ids first lets a signature made with a different key give its own message instead
    // of a general mismatch.
    if (signature.key_id != key.key_id) return util::err("the update is signed with another key");
    // Rebuilds the signed message: the 64 raw signature bytes directly followed by the comment, so
    // a 10-byte comment gives 74 bytes. Any separator would make verification fail.
    std::string signed_comment(reinterpret_cast<const char*>(signature.signature.data()), signature.signature.size());
    signed_comment += signature.trusted_comment;
    if (crypto_sign_verify_detached(signature.global_signature.data(), bytes_of(signed_comment), signed_comment.size(),
                                    key.key.data()) != 0) {
        return util::err("the update signature's trusted comment does not verify");
    }
    return util::Unit{};
}

util::Result<util::Unit> verify_payload(std::string_view payload, const MinisignSignature& signature,
                                        const MinisignPublicKey& key) {
    // This also makes sure libsodium is initialised before the calls below.
    auto origin = verify_signature_origin(signature, key);
    if (!origin) return origin;
    int verified = -1;
    if (signature.algorithm == SignatureAlgorithm::Ed25519Prehashed) {
        // The digest must be the full 64 bytes and unkeyed, since the prehashed form signs exactly
        // that BLAKE2b-512 value in place of the payload.
        std::array<unsigned char, crypto_generichash_BYTES_MAX> digest{};
        crypto_generichash(digest.data(), digest.size(), bytes_of(payload), payload.size(), nullptr, 0);
        verified = crypto_sign_verify_detached(signature.signature.data(), digest.data(), digest.size(), key.key.data());
    } else {
        verified = crypto_sign_verify_detached(signature.signature.data(), bytes_of(payload), payload.size(),
                                               key.key.data());
    }
    if (verified != 0) return util::err("the update does not match its signature");
    return util::Unit{};
}

}  // namespace shell::updater
