#include "app/x11_error_guard.h"
#include "app/x11_error_rate_limit.h"
#include "app/x11_error_text.h"

#include "stream/scratch_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using x11_error_guard::ErrorCounters;
using x11_error_guard::ErrorSignature;

// The numbers of the reported calls among `signatures` in order; a null entry is a call
// without an event.
std::vector<std::uint64_t> reported(ErrorCounters& counters, const std::vector<const ErrorSignature*>& calls) {
    std::vector<std::uint64_t> numbers;
    for (const auto* call : calls) {
        if (const auto n = x11_error_guard::admit(counters, call)) numbers.push_back(*n);
    }
    return numbers;
}

std::vector<std::uint64_t> range(std::uint64_t first, std::uint64_t last) {
    std::vector<std::uint64_t> numbers;
    for (auto n = first; n <= last; ++n) numbers.push_back(n);
    return numbers;
}

TEST(X11ErrorRateLimit, RepeatsAreReportedUpToTwentyThenSampledEveryHundredUpTo8000) {
    auto counters = std::make_unique<ErrorCounters>();
    const ErrorSignature bad_window{3, 12};
    const std::vector<const ErrorSignature*> calls(8200, &bad_window);
    auto want = range(1, 20);
    for (std::uint64_t n = 100; n <= 8000; n += 100) want.push_back(n);
    EXPECT_EQ(reported(*counters, calls), want);
}

TEST(X11ErrorRateLimit, OnlyTheFirst32DistinctPairsAreReportedPastTheTwentiethError) {
    auto counters = std::make_unique<ErrorCounters>();
    std::vector<ErrorSignature> pairs;
    for (int i = 0; i < 40; ++i) pairs.push_back({static_cast<std::uint8_t>(i % 8 + 1), static_cast<std::uint8_t>(i)});
    std::vector<const ErrorSignature*> calls;
    for (const auto& pair : pairs) calls.push_back(&pair);
    EXPECT_EQ(reported(*counters, calls), range(1, 32));
    // A pair already seen stays quiet; only the 100th call is sampled.
    const std::vector<const ErrorSignature*> repeats(60, &pairs[0]);
    EXPECT_EQ(reported(*counters, repeats), std::vector<std::uint64_t>{100});
    EXPECT_EQ(counters->distinct.load(), 40u);
}

TEST(X11ErrorRateLimit, NewPairsBeforeTheLimitAndCallsWithoutAnEvent) {
    auto counters = std::make_unique<ErrorCounters>();
    const ErrorSignature same{8, 42};
    // Calls without an event count towards n but report nothing.
    EXPECT_EQ(reported(*counters, {nullptr, &same, nullptr, &same}), (std::vector<std::uint64_t>{2, 4}));
    std::vector<const ErrorSignature*> calls(30, &same);
    const ErrorSignature late_new{9, 42};
    calls.push_back(&late_new);
    // n 5..20 reported, 21..34 not, then a new pair (2nd distinct) at n=35 is.
    auto want = range(5, 20);
    want.push_back(35);
    EXPECT_EQ(reported(*counters, calls), want);
    // The top pair is a bit of its own.
    const ErrorSignature top{255, 255};
    EXPECT_EQ(reported(*counters, {&top}), std::vector<std::uint64_t>{36});
}

TEST(X11ErrorText, SanitiseKeepsPlainAsciiAndFoldsEverythingElseToOneSpace) {
    const struct {
        const char* name;
        std::string input;
        std::string want;
    } cases[] = {
        {"plain", "BadWindow (invalid Window parameter)", "BadWindow (invalid Window parameter)"},
        {"quote backslash break non-ASCII", "a\"b\\c\nd\xc3\xa9" "e", "a b c d e"},
        {"run of blanks", "a \t\n\"  b", "a b"},
        {"leading and trailing runs", "  \"a\"  ", "a"},
        {"only blanks", "\" \\\n\xc3\xa9", ""},
        {"cut to 120", std::string(130, 'x'), std::string(120, 'x')},
        {"cut then trailing space removed", std::string(119, 'x') + " y", std::string(119, 'x')},
    };
    for (const auto& c : cases) EXPECT_EQ(x11_error_guard::sanitise(c.input), c.want) << c.name;
}

TEST(X11ErrorText, BufferReadsToTheFirstZeroAtMost256BytesAndReplacesInvalidUtf8) {
    const std::string text = std::string("Bad\xff") + '\0' + "hidden";
    EXPECT_EQ(x11_error_guard::buf_to_string(text), "Bad\xef\xbf\xbd");
    const std::string unterminated(300, 'a');
    EXPECT_EQ(x11_error_guard::buf_to_string(unterminated), std::string(256, 'a'));
}

TEST(X11ErrorText, DetailShowsTheNumbersThenTheQuotedTextsThatAreNotEmpty) {
    const x11_error_guard::XErrorFields fields{3, 12, 0, 18446744073709551615ull, 0x4A00007};
    EXPECT_EQ(x11_error_guard::error_detail(fields, 7, "X_ConfigureWindow", "BadWindow (invalid Window parameter)"),
              "code=3 major=12 minor=0 serial=18446744073709551615 res=0x4a00007 n=7 req=\"X_ConfigureWindow\" "
              "text=\"BadWindow (invalid Window parameter)\"");
    const x11_error_guard::XErrorFields zero{255, 130, 17, 1, 0};
    EXPECT_EQ(x11_error_guard::error_detail(zero, 1, "\"\n", "odd \"text\""),
              "code=255 major=130 minor=17 serial=1 res=0x0 n=1 text=\"odd text\"");
    EXPECT_EQ(x11_error_guard::error_detail(zero, 2, "", ""), "code=255 major=130 minor=17 serial=1 res=0x0 n=2");
}

TEST(X11ErrorGuardDeathTest, LosingTheServerWritesOneLineAndExitsWithStatusOne) {
    GTEST_FLAG_SET(death_test_style, "fast");
    stream_test::ScratchDir dir;
    EXPECT_EXIT(
        {
            ::setenv("XDG_CONFIG_HOME", dir.root().c_str(), 1);
            x11_error_guard::record_lost_server_and_exit();
        },
        testing::ExitedWithCode(1), "");
    const auto lines = stream_test::read_lines(dir.root() / "kelvarin" / "connection.log");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(lines[0].find(' ') + 1), x11_error_guard::lost_server_line(0));
    EXPECT_EQ(x11_error_guard::lost_server_line(12),
              "event=x11-io-error app=n/a sinceLastMsg=n/a attempts=n/a priorErrors=12 detail=x-server-connection-lost");
}

}  // namespace
