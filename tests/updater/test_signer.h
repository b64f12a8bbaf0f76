#pragma once

#include <array>
#include <string>
#include <string_view>

namespace updater_test {

// A minisign key pair made at test time; never a real key.
class TestSigner {
public:
    TestSigner();

    // The Base64 encoding of the public-key file, the form the settings hold.
    std::string public_key_setting() const;
    // A Base64-encoded signature file, as a manifest carries it.
    std::string sign(std::string_view payload, bool prehashed = true,
                     std::string_view trusted_comment = "timestamp:1767225600\tfile:Kelvarin") const;

private:
    std::array<unsigned char, 8> key_id_{};
    std::array<unsigned char, 32> public_key_{};
    std::array<unsigned char, 64> secret_key_{};
};

// The signature file inside `encoded`, with its trusted comment replaced.
std::string with_trusted_comment(std::string_view encoded, std::string_view comment);

}  // namespace updater_test
