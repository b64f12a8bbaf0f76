/*
 * Checks minisign key parsing, signature parsing and payload verification with key pairs made at
 * run time. The local `verify` chains the three steps and returns the first error, so a case can
 * be judged by the message of the step that refused it. Other tests call the parsers directly, to
 * alter a parsed signature or to see malformed text refused.
 */
#include "shell/updater/base64.h"
#include "shell/updater/minisign.h"
#include "updater/test_signer.h"

#include <gtest/gtest.h>

namespace {

using namespace shell::updater;
using updater_test::TestSigner;

// The literal is split because a hex escape swallows every hex digit after it, and the E of "ELF"
// is one.
const std::string kPayload = "\x7f" "ELF a new Kelvarin build";

util::Result<util::Unit> verify(const std::string& payload, const std::string& signature, const std::string& key) {
    auto parsed_key = parse_public_key(key);
    if (!parsed_key) return util::err(parsed_key.error());
    auto parsed_signature = parse_signature(signature);
    if (!parsed_signature) return util::err(parsed_signature.error());
    return verify_payload(payload, *parsed_signature, *parsed_key);
}

TEST(Minisign, AcceptsBothSignatureFormsFromTheConfiguredKey) {
    const TestSigner signer;
    // The prehashed form signs a digest of the payload, the other form the payload itself.
    for (const bool prehashed : {true, false}) {
        const auto verified = verify(kPayload, signer.sign(kPayload, prehashed), signer.public_key_setting());
        EXPECT_TRUE(verified.ok()) << (prehashed ? "ED: " : "Ed: ") << verified.error();
    }
}

TEST(Minisign, RefusesWhatTheKeyDidNotSign) {
    const TestSigner signer;
    const TestSigner stranger;
    std::string flipped = kPayload;
    // Index 3 is the F of "ELF": 0x46 becomes 0x47, one bit changed and the length kept.
    flipped[3] ^= 0x01;
    const std::string signature = signer.sign(kPayload);
    // Each row spoils one thing and keeps the rest genuine. The edited comment leaves the
    // payload's own signature valid, so only the second signature, which covers the comment, can
    // refuse it.
    const struct {
        const char* name;
        std::string payload;
        std::string signature;
        std::string key;
        const char* error;
    } cases[] = {
        {"another key", kPayload, stranger.sign(kPayload), signer.public_key_setting(), "signed with another key"},
        {"a flipped byte", flipped, signature, signer.public_key_setting(), "does not match its signature"},
        {"a flipped byte, pure form", flipped, signer.sign(kPayload, false), signer.public_key_setting(),
         "does not match its signature"},
        {"an edited trusted comment", kPayload, updater_test::with_trusted_comment(signature, "timestamp:1\tfile:x"),
         signer.public_key_setting(), "trusted comment does not verify"},
        {"an empty payload", "", signature, signer.public_key_setting(), "does not match its signature"},
    };
    for (const auto& c : cases) {
        const auto verified = verify(c.payload, c.signature, c.key);
        ASSERT_FALSE(verified.ok()) << c.name;
        EXPECT_NE(verified.error().find(c.error), std::string::npos) << c.name << ": " << verified.error();
    }
}

TEST(Minisign, ADifferentKeyWithTheSameIdStillFails) {
    const TestSigner signer;
    const TestSigner stranger;
    // The stranger's signature relabelled with the trusted key's id: the id matches, the maths does not.
    auto signature = parse_signature(stranger.sign(kPayload));
    auto key = parse_public_key(signer.public_key_setting());
    ASSERT_TRUE(signature.ok() && key.ok());
    signature->key_id = key->key_id;
    EXPECT_FALSE(verify_payload(kPayload, *signature, *key).ok());
}

TEST(Minisign, RefusesMalformedKeysAndSignatures) {
    const TestSigner signer;
    const std::string good_signature = signer.sign(kPayload);
    for (const char* key : {"", "not base64!", "dW50cnVzdGVk", "bm8gY29tbWVudAo="}) {
        EXPECT_FALSE(parse_public_key(key).ok()) << key;
    }
    // Still valid Base64, but the file inside is cut short: the first line takes 54 bytes, so 120
    // ends 66 characters into the 100-character signature line.
    const std::string truncated = encode_base64(decode_base64(good_signature)->substr(0, 120));
    // The last entry has all four lines, but its fields decode to 2 bytes and 1 byte where 74 and
    // 64 belong.
    for (const std::string& signature : {std::string(""), std::string("%%%"), truncated,
                                         encode_base64("untrusted comment: x\nRWQ=\ntrusted comment: y\nAA==\n")}) {
        EXPECT_FALSE(parse_signature(signature).ok()) << signature;
    }
}

}  // namespace
