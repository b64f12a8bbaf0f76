/*
 * Pins the app's content security policy, so that a change to it has to be made on purpose in the
 * tests too. One test compares the complete text and its length; the other splits the policy into
 * directives and checks their names, order and separators.
 */
#include "config/content_security_policy.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

// Cuts the policy at each "; " and keeps the text before the first space. For "default-src 'self';
// script-src ..." the name is characters 0 to 10, the separator is at 18 and the next directive
// starts at 20. Every directive needs a value, since the name is found by the space after it.
std::vector<std::string> directive_names(const std::string& policy) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start < policy.size()) {
        auto end = policy.find("; ", start);
        if (end == std::string::npos) end = policy.size();
        names.push_back(policy.substr(start, policy.find(' ', start) - start));
        // After the last directive end is the size of the text, so start lands beyond it and the
        // loop stops.
        start = end + 2;
    }
    return names;
}

TEST(ContentSecurityPolicy, IsTheDeployedTextExactly) {
    EXPECT_EQ(config::content_security_policy(),
              "default-src 'self'; "
              "script-src 'self' https://widgets.sir.sportradar.com https://*.sportradar.com; "
              "style-src 'self' 'unsafe-inline' https://widgets.sir.sportradar.com https://*.sportradar.com; "
              "img-src 'self' data: blob: https:; "
              "font-src 'self' data: https:; "
              "media-src 'self' blob: data: qxsound: http://qxsound.localhost asset: http://asset.localhost; "
              "connect-src 'self' ipc: http://ipc.localhost qxsound: http://qxsound.localhost https: wss:; "
              "frame-src https://*.betfair.com https://*.betfair.bet.br https://*.betfair.com.br https://*.betfair.es "
              "https://*.betfair.it https://*.betfair.ro https://*.betfair.se https://widgets.sir.sportradar.com "
              "https://*.sportradar.com; "
              "worker-src 'self' blob:; child-src 'self' blob:; object-src 'none'; base-uri 'self'; "
              "form-action 'none'; frame-ancestors 'none'");
    // Has to be updated together with the text above when a source is added or removed.
    EXPECT_EQ(config::content_security_policy().size(), 798u);
}

TEST(ContentSecurityPolicy, HasFourteenDirectivesInOrderWithoutTrailingSeparator) {
    const auto& policy = config::content_security_policy();
    EXPECT_EQ(directive_names(policy),
              (std::vector<std::string>{"default-src", "script-src", "style-src", "img-src", "font-src", "media-src",
                                        "connect-src", "frame-src", "worker-src", "child-src", "object-src",
                                        "base-uri", "form-action", "frame-ancestors"}));
    EXPECT_NE(policy.back(), ';');
    // A doubled space is easily made where string pieces are joined.
    EXPECT_EQ(policy.find("  "), std::string::npos);
}

}  // namespace
