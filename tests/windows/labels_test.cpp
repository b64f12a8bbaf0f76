/*
 * Checks windows::is_trusted_window against labels that match a known form and near misses that
 * differ by a letter, a colon or a suffix.
 */
#include "windows/labels.h"

#include <gtest/gtest.h>

namespace {

// Besides "main", the accepted rows have a numeric id with '_' or '.', then either four colons and
// digits or three colons and a listed view name. Five colons, a sign, a missing id or a second
// suffix are refused.
TEST(IsTrustedWindow, AcceptsExactlyTheProgramsOwnLabelForms) {
    const struct {
        const char* label;
        bool trusted;
    } cases[] = {
        {"main", true},
        {"Main", false},
        {"main ", false},
        {"mainx", false},
        {"1_2345::::5678", true},
        {"1.2345::::0", true},
        {"::::5678", false},
        {"1_2345::::", false},
        {"1_2345:::::5678", false},
        {"1_2345::::56a", false},
        {"1_2345::::-5", false},
        {"1_2345::::5678:::marketView", false},
        {"1_2345:::marketView", true},
        {"1.2345:::marketCharts", true},
        {"1_2_3:::matrix", true},
        {"1_2345:::marketview", false},
        {"1_2345:::marketViewX", false},
        {"1_2345:::", false},
        {":::matrix", false},
        {"abc:::marketView", false},
        {"1-2345:::marketView", false},
        {"x:::y", false},
        {"radar-ab12", false},
        {"betfair-login", false},
        {"1\xC3\xA9:::marketView", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(windows::is_trusted_window(c.label), c.trusted) << c.label;
}

}  // namespace
