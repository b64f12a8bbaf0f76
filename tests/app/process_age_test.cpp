#include "app/process_age.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Fields 3 to 21 of a real line, so that the start time is the next one.
const std::string kMiddle = " S 1 2 3 0 -1 4194560 100 0 0 0 5 6 0 0 20 0 9 0 ";

struct Case {
    const char* name;
    std::string line;
    std::optional<unsigned long long> want;
};

TEST(ProcessAge, StartTicksAreReadAfterTheCommandName) {
    const Case cases[] = {
        {"plain name", "4242 (Kelvarin)" + kMiddle + "987654 123 456\n", 987654ULL},
        {"name with spaces and parentheses", "7 (a) b (c))" + kMiddle + "31 0 0", 31ULL},
        {"start time last on the line", "7 (x)" + kMiddle + "5\n", 5ULL},
        {"no name", "7 x" + kMiddle + "5 1", std::nullopt},
        {"too few fields", "7 (x) S 1 2 3", std::nullopt},
        {"not a number", "7 (x)" + kMiddle + "12ab 1", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(app::stat_start_ticks(c.line), c.want) << c.name;
}

TEST(ProcessAge, ThisProcessIsNotYoungerThanZero) {
    const auto age = app::ms_since_exec();
    ASSERT_TRUE(age.has_value());
    EXPECT_GE(*age, 0);
}

}  // namespace
