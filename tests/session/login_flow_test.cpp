/*
 * Tests the interactive login window from opening to its single result, with an in-memory window
 * shell. open_login_window installs a navigation hook and a close hook and starts background work
 * for the watchdog and the cookie reader. A test then plays the browser by navigating or closing,
 * and decides when the watchdog's wait ends. Whichever path finishes first reports the result, and
 * later events must add nothing, which is why the tests look again after a short pause. Log lines
 * are compared as well, since the token must not appear in them.
 */
#include "session/login_flow.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <chrono>
#include <thread>

namespace session {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// The tests append a query to kRedirect, so reaching the target depends on the part before the
// query.
const std::string kLoginUrl = "https://identitysso.betfair.com/view/login?product=k&url=x";
const std::string kRedirect = "https://identitysso.betfair.com/kelvarin-auth-complete";

// A window shell in memory. The watchdog's 12 s wait ends when the test says so; the
// cookie reader's short waits end at once.
class FakeLoginHost : public LoginHost {
public:
    bool login_window_exists() override {
        std::lock_guard lock(mutex_);
        return window_open_;
    }
    void focus_login_window() override {
        std::lock_guard lock(mutex_);
        ++focused;
    }
    // A failed build returns before storing anything, so no window is open and no hook is kept.
    util::Result<util::Unit> build_login_window(const std::string& url, LoginNavigationHook navigation,
                                                LoginCloseHook close) override {
        std::lock_guard lock(mutex_);
        if (fail_build) return util::err("cannot build");
        window_open_ = true;
        loaded_url = url;
        navigation_ = std::move(navigation);
        close_ = std::move(close);
        return util::Unit{};
    }
    // As the shell does: the close request runs the hook, then the window goes.
    void close_login_window() override {
        LoginCloseHook hook;
        {
            // The hook is taken out under the lock but runs after it is released, because it calls
            // back into this host and the mutex is not recursive. A second close finds the window
            // gone and returns, so the hook runs at most once.
            std::lock_guard lock(mutex_);
            if (!window_open_) return;
            window_open_ = false;
            hook = std::move(close_);
        }
        if (hook) hook();
    }
    util::Result<std::vector<LoginCookie>> read_login_cookies() override {
        std::lock_guard lock(mutex_);
        ++cookie_reads_;
        // The window disappears without running the close hook, so the flow has to notice by
        // asking and is not told of a cancellation.
        if (close_on_cookie_read) window_open_ = false;
        // Once the scripted answers run out, a read succeeds with no cookies. A test that scripts
        // nothing thus sees a reader that keeps finding nothing.
        if (cookie_answers.empty()) return std::vector<LoginCookie>{};
        auto next = cookie_answers.front();
        cookie_answers.pop_front();
        return next;
    }
    void emit_result_to_main(const json& payload) override {
        std::lock_guard lock(mutex_);
        results_.push_back(payload);
        changed_.notify_all();
    }
    void log(std::string_view event, std::string_view detail) override {
        std::lock_guard lock(mutex_);
        // An empty detail still leaves the space after the event name, which is why some expected
        // lines end in one.
        lines_.push_back(std::string(event) + " " + std::string(detail));
    }
    void sleep(std::chrono::milliseconds duration) override {
        // The length tells the two kinds of wait apart. The long one has no time limit of its own
        // and blocks its thread until release_watchdog is called.
        if (duration < 12s) return;
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return watchdog_released_; });
    }
    bool start_detached(std::function<void()> job) override {
        // Nothing joins these threads, so a host is held by shared pointer and can outlive the
        // test that made it.
        std::thread(std::move(job)).detach();
        return true;
    }

    // Returns what the hook decides: true lets the page load, false cancels it. The hook is copied
    // and not moved, so a test can navigate again even after the window has closed.
    bool navigate(const std::string& url) {
        LoginNavigationHook hook;
        {
            std::lock_guard lock(mutex_);
            hook = navigation_;
        }
        return hook(url);
    }
    void release_watchdog() {
        std::lock_guard lock(mutex_);
        watchdog_released_ = true;
        changed_.notify_all();
    }
    std::vector<json> wait_results(std::size_t count) {
        std::unique_lock lock(mutex_);
        // After 5 s it returns what has arrived, so a missing result fails the comparison instead
        // of hanging the test.
        changed_.wait_for(lock, 5s, [&] { return results_.size() >= count; });
        return results_;
    }
    // Lets detached threads that would answer wrongly do so before the test looks.
    std::vector<json> settled_results() {
        // Sleeps before taking the lock, because the threads it waits for need the same lock to
        // report.
        std::this_thread::sleep_for(50ms);
        std::lock_guard lock(mutex_);
        return results_;
    }
    std::vector<std::string> lines() {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    int cookie_reads() {
        std::lock_guard lock(mutex_);
        return cookie_reads_;
    }

    int focused = 0;
    bool fail_build = false;
    bool close_on_cookie_read = false;
    std::string loaded_url;
    std::deque<util::Result<std::vector<LoginCookie>>> cookie_answers;

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool window_open_ = false;
    bool watchdog_released_ = false;
    int cookie_reads_ = 0;
    LoginNavigationHook navigation_;
    LoginCloseHook close_;
    std::vector<json> results_;
    std::vector<std::string> lines_;
};

// Builds the whole payload, with nullptr becoming JSON null, so a comparison also catches a field
// that should have stayed empty.
json result(const char* outcome, json token, json date, json code) {
    return {{"outcome", outcome}, {"token", token}, {"lastLoginDate", date}, {"errorCode", code}};
}

class LoginFlow : public ::testing::Test {
protected:
    // Ends the watchdog thread of this host even when a test has failed early. Hosts made inside a
    // test have to be released there.
    void TearDown() override { host->release_watchdog(); }
    void open() { ASSERT_TRUE(open_login_window(host, kLoginUrl, kRedirect).ok()); }
    std::shared_ptr<FakeLoginHost> host = std::make_shared<FakeLoginHost>();
};

TEST_F(LoginFlow, ARedirectWithATokenAnswersOnceAndClosesTheWindow) {
    open();
    EXPECT_EQ(host->loaded_url, kLoginUrl);
    EXPECT_TRUE(host->navigate(kLoginUrl));
    EXPECT_TRUE(host->navigate("https://www.betfair.com/captcha"));
    // The redirect is cancelled because its URL already holds the answer; the page itself is not
    // needed.
    EXPECT_FALSE(host->navigate(kRedirect + "?ssoid=SECRET-TOKEN&lastLoginDate=2024-05-01"));
    EXPECT_FALSE(host->login_window_exists());
    // A second redirect with another token is cancelled too, but the result and the log below
    // still show just the first.
    EXPECT_FALSE(host->navigate(kRedirect + "?ssoid=OTHER"));
    // The watchdog is let go after the login has finished, to show that it adds no result of its
    // own.
    host->release_watchdog();
    EXPECT_EQ(host->settled_results(), (std::vector{result("success", "SECRET-TOKEN", "2024-05-01", nullptr)}));
    EXPECT_EQ(host->lines(), (std::vector<std::string>{
                                 "interactive-login-open ",
                                 "interactive-login-built thread=async",
                                 "interactive-login-nav nav=first host=identitysso.betfair.com",
                                 "interactive-login-result outcome=success err= via=url",
                             }));
}

TEST_F(LoginFlow, ClosingByHandCancelsOnceAndNothingFollows) {
    open();
    host->navigate(kLoginUrl);
    // Closing runs the close hook before any redirect was seen, which the flow takes as the user
    // giving up.
    host->close_login_window();
    host->release_watchdog();
    EXPECT_EQ(host->settled_results(), (std::vector{result("cancelled", nullptr, nullptr, nullptr)}));
    EXPECT_EQ(host->lines().back(), "interactive-login-cancelled ");
}

// No navigation happens before the watchdog wakes, so the window counts as dead.
TEST_F(LoginFlow, TheWatchdogReportsAWindowThatNeverLoads) {
    open();
    host->release_watchdog();
    EXPECT_EQ(host->wait_results(1), (std::vector{result("error", nullptr, nullptr, "LOGIN_WINDOW_FAILED")}));
    // The window is asked to close after the result is out.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Polls with a deadline, because the result is sent before the close and wait_results can
    // return in between.
    while (host->login_window_exists() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(host->login_window_exists());
    EXPECT_EQ(host->settled_results().size(), 1u) << "the watchdog's own close is not a cancellation";
    // The 12000 is the length of the wait that was asked for; the test itself ends that wait much
    // sooner.
    EXPECT_EQ(host->lines().back(), "interactive-login-window-dead reason=no-first-nav elapsedMs=12000");
}

TEST_F(LoginFlow, TheWatchdogStaysQuietOnceTheWindowLoadedOrANewerOneOpened) {
    open();
    host->navigate(kLoginUrl);
    host->release_watchdog();
    EXPECT_TRUE(host->settled_results().empty());

    // Two hosts are needed because one host refuses a second window. Opening the newer one makes
    // the older login out of date across hosts, so its watchdog keeps quiet although its window
    // never loaded.
    auto older = std::make_shared<FakeLoginHost>();
    ASSERT_TRUE(open_login_window(older, kLoginUrl, kRedirect).ok());
    auto newer = std::make_shared<FakeLoginHost>();
    ASSERT_TRUE(open_login_window(newer, kLoginUrl, kRedirect).ok());
    older->release_watchdog();
    EXPECT_TRUE(older->settled_results().empty());
    // The newer login is the current one and has not loaded either, so its watchdog does report.
    newer->release_watchdog();
    EXPECT_EQ(newer->wait_results(1).size(), 1u);
}

// A failed read and a read without an ssoid both lead to another try. The token found on the third
// read outweighs the error status in the redirect, and the last login date is still taken from the
// redirect's URL.
TEST_F(LoginFlow, ARedirectWithoutTokenReadsTheCookiesUntilTheSsoidAppears) {
    host->cookie_answers = {util::err("Network process crashed"),
                            std::vector<LoginCookie>{{"vid", "1", ".betfair.com"}},
                            std::vector<LoginCookie>{{"vid", "1", ".betfair.com"}, {"SSOID", "COOKIE-TOKEN", ".betfair.com"}}};
    open();
    host->navigate(kLoginUrl);
    EXPECT_FALSE(host->navigate(kRedirect + "?loginStatus=INVALID_USERNAME_OR_PASSWORD&lastLoginDate=d"));
    EXPECT_EQ(host->wait_results(1), (std::vector{result("success", "COOKIE-TOKEN", "d", nullptr)}));
    EXPECT_EQ(host->settled_results().size(), 1u);
}

// Without a token the reader gives up after four reads, or after the first if the window has gone.
// The error is then the status from the redirect, except that SUCCESS or no status at all becomes
// EMPTY_SESSION_TOKEN, since success without a token is no login.
TEST_F(LoginFlow, CookieReadsEndWithTheStatusOrEmptySessionToken) {
    const struct {
        std::string query;
        bool window_goes;
        std::string code;
        int reads;
        std::string log_tail;
    } cases[] = {
        {"?loginStatus=INVALID_USERNAME_OR_PASSWORD", false, "INVALID_USERNAME_OR_PASSWORD", 4,
         "via=cookie cookieNames=<none> ssoid=no"},
        {"?loginStatus=SUCCESS", false, "EMPTY_SESSION_TOKEN", 4, "via=cookie cookieNames=<none> ssoid=no"},
        {"", true, "EMPTY_SESSION_TOKEN", 1, "via=cookie cookies=window-gone"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        auto flow_host = std::make_shared<FakeLoginHost>();
        flow_host->close_on_cookie_read = c.window_goes;
        ASSERT_TRUE(open_login_window(flow_host, kLoginUrl, kRedirect).ok());
        flow_host->navigate(kLoginUrl);
        flow_host->navigate(kRedirect + c.query);
        EXPECT_EQ(flow_host->wait_results(1), (std::vector{result("error", nullptr, nullptr, c.code)}));
        EXPECT_EQ(flow_host->cookie_reads(), c.reads);
        // Can be checked right after wait_results because the flow writes this line before it
        // sends the result.
        EXPECT_EQ(flow_host->lines().back(), "interactive-login-result outcome=error err=" + c.code + " " + c.log_tail);
        // TearDown releases just the fixture's own host, so this watchdog thread would otherwise
        // stay blocked.
        flow_host->release_watchdog();
    }
}

TEST_F(LoginFlow, BlockedNavigationsAreCancelledAndLogged) {
    open();
    EXPECT_FALSE(host->navigate("about:blank"));
    EXPECT_FALSE(host->navigate("https://evil.example/steal"));
    EXPECT_FALSE(host->navigate("http://www.betfair.com/"));
    // Kept in a variable because both iterators below must come from the same copy of the log.
    const auto lines = host->lines();
    // Three navigations give four lines: the first is logged as the first navigation and then
    // again as blocked. A URL without a host, such as about:blank, leaves the host empty.
    EXPECT_EQ(std::vector(lines.end() - 4, lines.end()),
              (std::vector<std::string>{"interactive-login-nav nav=first host=",
                                        "interactive-login-blocked-nav reason=host-not-allowed host=",
                                        "interactive-login-blocked-nav reason=host-not-allowed host=evil.example",
                                        "interactive-login-blocked-nav reason=not-https host=www.betfair.com"}));
}

TEST_F(LoginFlow, OpeningRefusesBadUrlsAndASecondWindow) {
    const struct {
        std::string login;
        std::string redirect;
        std::string error;
        std::string log;
    } cases[] = {
        {kLoginUrl, "not a url", "URI is not absolute, and no base URI was provided", ""},
        {"https://evil.example/login", kRedirect, "login url must be a Betfair host", "reason=host-not-allowed"},
        {"http://identitysso.betfair.com/view/login", kRedirect, "login url must be a Betfair host", "reason=not-https"},
        {kLoginUrl, "https://evil.example/done", "redirect target must be a Betfair host",
         "reason=redirect-host-not-allowed"},
    };
    for (const auto& c : cases) {
        auto refused = std::make_shared<FakeLoginHost>();
        auto opened = open_login_window(refused, c.login, c.redirect);
        ASSERT_FALSE(opened.ok());
        EXPECT_EQ(opened.error(), c.error);
        EXPECT_FALSE(refused->login_window_exists());
        // An empty expected text means that the log is not checked for this case, not that it has
        // to be empty.
        if (!c.log.empty()) {
            EXPECT_EQ(refused->lines(), (std::vector<std::string>{"interactive-login-refused " + c.log}));
        }
    }

    open();
    // The refused attempt must leave the generation alone. Raising it would make the open window's
    // login out of date and silence its watchdog.
    const auto generation = current_login_generation();
    auto again = open_login_window(host, kLoginUrl, kRedirect);
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(again.error(), "LOGIN_WINDOW_ALREADY_OPEN");
    // The user is shown the window that is already open instead of getting a second one.
    EXPECT_EQ(host->focused, 1);
    EXPECT_EQ(current_login_generation(), generation);
    EXPECT_EQ(host->lines().back(), "interactive-login-refused reason=already-open");
}

TEST_F(LoginFlow, TheTokenNeverReachesALogLine) {
    host->cookie_answers = {std::vector<LoginCookie>{{"ssoid", "COOKIE-SECRET", "identitysso.betfair.com"}}};
    open();
    host->navigate(kLoginUrl);
    host->navigate(kRedirect + "?loginStatus=SUCCESS#x=1");
    // The cookie reader logs from its own thread, so the lines are searched after its result is
    // out.
    host->wait_results(1);
    for (const auto& line : host->lines()) EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
}

}  // namespace
}  // namespace session
