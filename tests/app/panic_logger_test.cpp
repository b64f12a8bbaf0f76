#include "app/panic_logger.h"

#include "stream/scratch_dir.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

TEST(PanicLogger, PayloadTextComesFromAnyKindOfStringElseIsUnrenderable) {
    const struct {
        const char* name;
        std::exception_ptr exception;
        std::string want;
    } cases[] = {
        {"std::exception", std::make_exception_ptr(std::runtime_error("boom")), "boom"},
        {"std::string", std::make_exception_ptr(std::string("text")), "text"},
        {"C string", std::make_exception_ptr("literal"), "literal"},
        {"integer", std::make_exception_ptr(42), "unrenderable-payload"},
        {"no exception", nullptr, "unrenderable-payload"},
    };
    for (const auto& c : cases) EXPECT_EQ(app::panic_payload_text(c.exception), c.want) << c.name;
}

TEST(PanicLogger, LineCarriesTheThreadAndASanitisedCappedRedactedMessage) {
    const std::string head = "event=panic app=unknown sinceLastMsg=n/a attempts=n/a at=unknown thread=";
    EXPECT_EQ(app::panic_line_text("boom", "main"), head + "main msg=boom");
    EXPECT_EQ(app::panic_line_text("a\nb\x7f" "c\xc2\x85" "d", "w"), head + "w msg=abcd");
    EXPECT_EQ(app::panic_line_text(std::string(200, 'x') + "-", "w"), head + "w msg=[redacted]");
    EXPECT_EQ(app::panic_line_text(std::string(185, '.'), "w"), head + "w msg=" + std::string(180, '.'));
    EXPECT_EQ(app::panic_line_text("GET https://u:pw@h/ failed", "w"), head + "w msg=GET https://[redacted]@h/ failed");
}

void throw_on_thread(const char* name) {
    std::thread([name] {
        if (name != nullptr) pthread_setname_np(pthread_self(), name);
        throw std::runtime_error("thread\nfailed");
    }).join();
}

// Each case dies in a forked child that logs into its own folder; the parent reads the line.
TEST(PanicLoggerDeathTest, TerminateWritesThePanicLineThenRunsThePreviousHandler) {
    GTEST_FLAG_SET(death_test_style, "fast");
    const struct {
        const char* name;
        std::function<void()> die;
        std::string want_tail;
    } cases[] = {
        {"main thread",
         [] {
             try {
                 throw std::runtime_error("boom\nnow");
             } catch (...) {
                 std::terminate();
             }
         },
         "thread=main msg=boomnow"},
        {"named thread", [] { throw_on_thread("worker-7"); }, "thread=worker-7 msg=threadfailed"},
        {"unnamed thread", [] { throw_on_thread(nullptr); }, "thread=unnamed msg=threadfailed"},
    };
    for (const auto& c : cases) {
        stream_test::ScratchDir dir;
        EXPECT_EXIT(
            {
                ::setenv("XDG_CONFIG_HOME", dir.root().c_str(), 1);
                app::install_panic_logger();
                c.die();
            },
            testing::KilledBySignal(SIGABRT), "terminate called after throwing an instance of 'std::runtime_error'")
            << c.name;
        const auto lines = stream_test::read_lines(dir.root() / "kelvarin" / "connection.log");
        ASSERT_EQ(lines.size(), 1u) << c.name;
        const std::string& line = lines[0];
        const auto space = line.find(' ');
        ASSERT_NE(space, std::string::npos);
        EXPECT_GT(space, 0u);
        EXPECT_EQ(line.find_first_not_of("0123456789"), space) << line;
        EXPECT_EQ(line.substr(space + 1),
                  "event=panic app=unknown sinceLastMsg=n/a attempts=n/a at=unknown " + c.want_tail)
            << c.name;
    }
}

}  // namespace
