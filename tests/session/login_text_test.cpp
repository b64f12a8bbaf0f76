/*
 * Checks the functions that cut host names, parameter names, error codes and login statuses down
 * to a small character set and a maximum length. Characters outside the set are dropped, except in
 * cookie failure texts, where a hyphen takes their place.
 */
#include "session/login_text.h"

#include <gtest/gtest.h>

namespace session {
namespace {

TEST(LoginText, SanitisersKeepTheirCharacterSetsAndCaps) {
    EXPECT_EQ(sanitize_host("Identity SSO.betfair.com:443/<x>"), "IdentitySSO.betfair.com443x");
    EXPECT_EQ(sanitize_host(std::string(80, 'a')), std::string(60, 'a'));
    EXPECT_EQ(sanitize_name("ss oid=\n_x-y"), "ssoid_x-y");
    EXPECT_EQ(sanitize_name(std::string(30, 'n') + "!"), std::string(24, 'n'));
    EXPECT_EQ(logged_error_code("BAD CODE;\nrm"), "BADCODErm");
    // The colon and the space after it each become a hyphen, hence the double one. The first 22
    // characters leave room for 38 of the 60 x's under a cap of 60.
    EXPECT_EQ(cookie_failure_text("no store: webview gone" + std::string(60, 'x')),
              "no-store--webview-gone" + std::string(38, 'x'));
}

TEST(LoginText, StatusIsNoneWhenItSaysNothingOrOnlySuccess) {
    const struct {
        std::optional<std::string_view> in;
        std::optional<std::string> out;
    } cases[] = {
        {std::nullopt, std::nullopt},
        {"", std::nullopt},
        {"  \t ", std::nullopt},
        {"SUCCESS", std::nullopt},
        {" success ", std::nullopt},
        {"SuCcEsS", std::nullopt},
        {" INVALID_USERNAME_OR_PASSWORD ", "INVALID_USERNAME_OR_PASSWORD"},
        {"ACCOUNT NOW LOCKED", "ACCOUNTNOWLOCKED"},
        {"<>", std::nullopt},
    };
    // After cleaning, "<>" has nothing left and counts as no status, like blank input.
    for (const auto& c : cases) EXPECT_EQ(sanitize_status(c.in), c.out) << c.in.value_or("(none)");
}

TEST(LoginText, KeyNamesAreRawSanitisedAndAtMostEight) {
    EXPECT_EQ(key_names(""), "<none>");
    EXPECT_EQ(key_names("&&=x&"), "<none>");
    EXPECT_EQ(key_names("loginStatus=SUCCESS&lastLoginDate=2024&flag"), "loginStatus,lastLoginDate,flag");
    // Names are not percent-decoded: a%20b loses only its percent sign and keeps the 20.
    EXPECT_EQ(key_names("a%20b=1&c+d=2"), "a20b,cd");
    EXPECT_EQ(key_names("a=1&b=2&c=3&d=4&e=5&f=6&g=7&h=8&i=9"), "a,b,c,d,e,f,g,h");
}

}  // namespace
}  // namespace session
