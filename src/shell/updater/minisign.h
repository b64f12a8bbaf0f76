#pragma once

#include "util/result.h"

#include <array>
#include <string>
#include <string_view>

namespace shell::updater {

using KeyId = std::array<unsigned char, 8>;

struct MinisignPublicKey {
    KeyId key_id{};
    std::array<unsigned char, 32> key{};
};

// "Ed" signs the payload itself, "ED" its BLAKE2b-512 digest.
enum class SignatureAlgorithm { Ed25519, Ed25519Prehashed };

struct MinisignSignature {
    SignatureAlgorithm algorithm = SignatureAlgorithm::Ed25519Prehashed;
    KeyId key_id{};
    std::array<unsigned char, 64> signature{};
    std::string trusted_comment;
    // Signs the signature followed by the trusted comment, so the comment cannot be edited.
    std::array<unsigned char, 64> global_signature{};
};

// The configured key: the Base64 encoding of a minisign public-key file (a comment line, then
// the key line).
util::Result<MinisignPublicKey> parse_public_key(std::string_view configured);

// A minisign signature file, Base64-encoded as an update manifest carries it.
util::Result<MinisignSignature> parse_signature(std::string_view encoded);

// What can be checked before the payload exists: the key id and the trusted comment.
util::Result<util::Unit> verify_signature_origin(const MinisignSignature& signature, const MinisignPublicKey& key);

// The whole check: origin, then the payload's own signature.
util::Result<util::Unit> verify_payload(std::string_view payload, const MinisignSignature& signature,
                                        const MinisignPublicKey& key);

}  // namespace shell::updater
