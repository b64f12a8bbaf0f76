/*
 * Checks the rewriting of a Content-Security-Policy string so that it admits scripts by hash. The
 * function gets a policy and a list of quoted hashes and returns the policy with the hashes added
 * to script-src. The tests cover where the hashes are inserted, when the text must stay as it was,
 * and that the neighbouring directives are untouched.
 */
#include "shell/csp_header.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr std::string_view kHashA = "'sha256-47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU='";
constexpr std::string_view kHashB = "'sha256-ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0='";
constexpr std::string_view kHashes[] = {kHashA, kHashB};

// Each hash brings its own leading space, so this text can be placed directly behind the last
// source of a directive.
const std::string kAdded = " " + std::string(kHashA) + " " + std::string(kHashB);

// The parts are views into the policy, which must outlive them. For the last part end is npos, and
// substr cuts the oversized length down to what is left.
std::vector<std::string_view> directives(std::string_view policy) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = policy.find("; ", start);
        parts.push_back(policy.substr(start, end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 2;
    }
}

TEST(CspWithScriptHashes, AppendsHashesToScriptSrcInOrder) {
    // The hashes go behind the last source, ahead of any spaces or semicolon that follow.
    // Directive names match in any letter case but as a whole, so script-src-elem is passed over.
    // When script-src occurs twice only the first is extended, since browsers ignore the repeat.
    const std::pair<std::string, std::string> cases[] = {
        {"script-src 'self'", "script-src 'self'" + kAdded},
        {"default-src 'none'; script-src 'self'; connect-src kelvarin:",
         "default-src 'none'; script-src 'self'" + kAdded + "; connect-src kelvarin:"},
        {"default-src 'self'; script-src 'self' kelvarin:", "default-src 'self'; script-src 'self' kelvarin:" + kAdded},
        {"default-src 'self'; script-src 'self';", "default-src 'self'; script-src 'self'" + kAdded + ";"},
        {"default-src 'self'; script-src 'self'  ; img-src data:",
         "default-src 'self'; script-src 'self'" + kAdded + "  ; img-src data:"},
        {"default-src 'self'; script-src; img-src data:", "default-src 'self'; script-src" + kAdded + "; img-src data:"},
        {"default-src 'self'; SCRIPT-SRC 'self'", "default-src 'self'; SCRIPT-SRC 'self'" + kAdded},
        {"script-src-elem 'self'; script-src 'self'", "script-src-elem 'self'; script-src 'self'" + kAdded},
        {"script-src 'self'; script-src 'none'", "script-src 'self'" + kAdded + "; script-src 'none'"},
    };
    for (const auto& [policy, served] : cases) EXPECT_EQ(shell::csp_with_script_hashes(policy, kHashes), served) << policy;
}

TEST(CspWithScriptHashes, LeavesPoliciesWithoutScriptSrcOrHashesUnchanged) {
    // In the last policy script-src stands as a value of object-src, not as a directive name, so
    // nothing may be added.
    const std::string policies[] = {
        "",
        "default-src 'self'; style-src 'self' 'unsafe-inline'",
        "script-src-elem 'self'; script-src-attr 'none'",
        "default-src 'self'; object-src script-src",
    };
    for (const std::string& policy : policies) EXPECT_EQ(shell::csp_with_script_hashes(policy, kHashes), policy);
    // With no hashes not even a trailing space may appear.
    EXPECT_EQ(shell::csp_with_script_hashes("script-src 'self'", {}), "script-src 'self'");
}

TEST(CspWithScriptHashes, KeepsEveryOtherDirectiveByteIdentical) {
    const std::string policy =
        "default-src 'none'; style-src 'self' 'unsafe-inline' 'sha256-abc='; script-src 'self'; "
        "img-src 'self' data:; font-src 'self'; connect-src kelvarin: wss://stream.example; base-uri 'none'";
    const std::string served = shell::csp_with_script_hashes(policy, kHashes);
    const auto before = directives(policy);
    const auto after = directives(served);
    // The loop indexes both lists by the size of the first, so a difference has to stop the test
    // here.
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        // The space at the end of the prefix keeps longer names such as script-src-elem from
        // matching.
        if (before[i].starts_with("script-src "))
            EXPECT_EQ(after[i], std::string(before[i]) + kAdded);
        else
            EXPECT_EQ(after[i], before[i]);
    }
    // style-src already carries a hash of its own, which must not attract the script hashes.
    EXPECT_EQ(after[1], "style-src 'self' 'unsafe-inline' 'sha256-abc='");
}

}  // namespace
