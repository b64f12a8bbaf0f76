/*
 * Runs one interactive login from the URL checks to a single result for the main window.
 * open_login_window builds the window with two hooks and starts a watchdog; all of them share one
 * LoginWindowState. Navigation is judged step by step: it goes on, is blocked, yields a result
 * from the URL, or hands over to a reader thread that polls the cookies. Whichever path first wins
 * claim_result reports, and the others stay silent.
 */
#include "session/login_flow.h"

#include "session/login_hosts.h"
#include "session/login_navigation.h"
#include "session/login_text.h"

namespace session {
namespace {

using namespace std::chrono_literals;

constexpr auto kWatchdogDelay = 12s;
constexpr auto kCookieReadGap = 250ms;
// Four reads have three gaps between them, so an absent token costs at least 750 ms before the
// login is reported as failed.
constexpr int kCookieReads = 4;

std::atomic<std::uint64_t> LOGIN_GENERATION{0};

// Shared by the navigation hook, the cookie reader, the watchdog and the close hook of one
// window. Whoever swaps `result_delivered` from false owns the window's single result.
struct LoginWindowState {
    // The hooks and threads hold this state by shared_ptr, so the host stays alive even after the
    // window has gone.
    std::shared_ptr<LoginHost> host;
    LoginUrl redirect_target;
    std::uint64_t generation = 0;
    std::atomic<bool> first_nav_seen{false};
    std::atomic<bool> result_delivered{false};

    // The exchange is atomic: of several threads calling at once, exactly one sees the old false
    // and gets true.
    bool claim_result() { return !result_delivered.exchange(true); }
};

// Builds the log text from outcome and error code only; the session token must stay out of it.
std::string result_line(const InteractiveLoginResult& result, std::string_view via) {
    return "outcome=" + result.outcome + " err=" + logged_error_code(result.error_code.value_or("")) + " via=" +
           std::string(via);
}

// The caller must already hold the claim. Closing the window can run the close hook, which would
// otherwise report a cancelled login after this result.
void deliver(LoginWindowState& state, const InteractiveLoginResult& result, std::string_view via) {
    state.host->log("interactive-login-result", result_line(result, via));
    state.host->emit_result_to_main(to_json(result));
    state.host->close_login_window();
}

// Runs on the reader thread, since it sleeps and waits for the cookie store. The caller has
// claimed the result, so every way out of the loop has to reach deliver.
void read_cookies(const std::shared_ptr<LoginWindowState>& state, std::optional<std::string> last_login_date,
                  std::optional<std::string> status) {
    LoginHost& host = *state->host;
    std::optional<std::string> token;
    std::string diagnostic;
    for (int read = 1; read <= kCookieReads && !token; ++read) {
        // The cookie may not be stored yet when the redirect is seen, hence a pause before each
        // read but the first.
        if (read > 1) host.sleep(kCookieReadGap);
        if (!host.login_window_exists()) {
            diagnostic = "cookies=window-gone";
            break;
        }
        auto cookies = host.read_login_cookies();
        if (!cookies) {
            diagnostic = "cookies=unreadable err=" + cookie_failure_text(cookies.error());
            // A failed read uses up one of the four tries. Its diagnostic lasts only until the
            // next read replaces it.
            continue;
        }
        CookieScan scan = scan_login_cookies(*cookies, state->redirect_target.host);
        diagnostic = cookie_scan_detail(scan);
        token = std::move(scan.token);
    }
    // A token in the cookies wins over a failure status in the URL.
    const InteractiveLoginResult result = token ? login_success(std::move(*token), std::move(last_login_date))
                                                : login_error(status.value_or("EMPTY_SESSION_TOKEN"));
    deliver(*state, result, "cookie " + diagnostic);
}

bool on_navigation(const std::shared_ptr<LoginWindowState>& state, const std::string& url) {
    LoginHost& host = *state->host;
    // Also keeps the watchdog quiet: it gives up once any navigation has been seen, even one that
    // is blocked below.
    if (!state->first_nav_seen.exchange(true)) host.log("interactive-login-nav", "nav=first host=" + logged_host_of(url));
    NavigationVerdict verdict = judge_login_navigation(state->redirect_target, url);
    if (std::holds_alternative<AllowNavigation>(verdict)) return true;
    if (auto* blocked = std::get_if<BlockNavigation>(&verdict)) {
        host.log("interactive-login-blocked-nav", "reason=" + blocked->reason + " host=" + blocked->logged_host);
        return false;
    }
    if (auto* from_url = std::get_if<ResultFromUrl>(&verdict)) {
        // The navigation is stopped even when another path has already claimed the result.
        if (state->claim_result()) deliver(*state, from_url->result, "url");
        return false;
    }
    auto& fallback = std::get<ReadCookies>(verdict);
    // Claimed before the reader starts, so neither the watchdog nor the close the reader
    // causes can answer in its place.
    if (!state->claim_result()) return false;
    host.log("interactive-login-redirect", fallback.detail);
    const bool started = host.start_detached([state, date = fallback.last_login_date, status = fallback.status] {
        read_cookies(state, date, status);
    });
    // The claim is already taken, so no other path would answer if this one did not.
    if (!started) deliver(*state, login_error("LOGIN_WINDOW_FAILED"), "cookie cookies=no-reader");
    return false;
}

// Reached for the flow's own closes as well; those claim first, so only a close that comes before
// any result counts as cancelled.
void on_close_requested(LoginWindowState& state) {
    if (!state.claim_result()) return;
    state.host->log("interactive-login-cancelled", "");
    state.host->emit_result_to_main(to_json(login_cancelled()));
}

void watch(const std::shared_ptr<LoginWindowState>& state) {
    state->host->sleep(kWatchdogDelay);
    // After twelve seconds a newer window may be open. Without the generation check an old
    // watchdog would close that one, as the host's close call names no window.
    if (LOGIN_GENERATION.load() != state->generation || state->first_nav_seen.load()) return;
    // The user may have closed the window during the wait, and the cancellation has then been
    // reported.
    if (!state->claim_result()) return;
    state->host->log("interactive-login-window-dead", "reason=no-first-nav elapsedMs=12000");
    state->host->emit_result_to_main(to_json(login_error("LOGIN_WINDOW_FAILED")));
    state->host->close_login_window();
}

}  // namespace

std::uint64_t current_login_generation() { return LOGIN_GENERATION.load(); }

util::Result<util::Unit> open_login_window(const std::shared_ptr<LoginHost>& host, const std::string& login_url,
                                           const std::string& redirect_target) {
    // Parsed before the login URL, so its error is the one returned when both are malformed.
    auto redirect = parse_login_url(redirect_target);
    if (!redirect) return util::err(redirect.error());
    auto login = parse_login_url(login_url);
    if (!login) return util::err(login.error());
    if (login->host.empty() || !is_allowed_host(login->host)) {
        host->log("interactive-login-refused", "reason=host-not-allowed");
        return util::err("login url must be a Betfair host");
    }
    // The sign-in page takes the password: never over plain HTTP.
    if (login->scheme != "https") {
        host->log("interactive-login-refused", "reason=not-https");
        return util::err("login url must be a Betfair host");
    }
    if (redirect->host.empty() || !is_allowed_host(redirect->host)) {
        host->log("interactive-login-refused", "reason=redirect-host-not-allowed");
        return util::err("redirect target must be a Betfair host");
    }
    // Comes after the URL checks: a bad request is refused without bringing the open window to the
    // front.
    if (host->login_window_exists()) {
        host->focus_login_window();
        host->log("interactive-login-refused", "reason=already-open");
        return util::err("LOGIN_WINDOW_ALREADY_OPEN");
    }
    auto state = std::make_shared<LoginWindowState>();
    state->host = host;
    state->redirect_target = std::move(*redirect);
    // Raised before the build, as the hooks can run from the first load on. A build that fails
    // still uses up a number.
    state->generation = ++LOGIN_GENERATION;
    host->log("interactive-login-open", "");
    auto built = host->build_login_window(
        login_url, [state](const std::string& url) { return on_navigation(state, url); },
        [state] { on_close_requested(*state); });
    if (!built) return built;
    host->log("interactive-login-built", "thread=async");
    if (!host->start_detached([state] { watch(state); })) {
        // Without its watchdog a window that never loads would never answer; the caller
        // hears of it from the failure, not from a result.
        state->claim_result();
        // The claim taken just before keeps the close hook from reporting a cancelled login for
        // this window.
        host->close_login_window();
        return util::err("the login window's watchdog could not start");
    }
    // Success means that the window and its watchdog are running; the login's result follows on
    // its own.
    return util::Unit{};
}

}  // namespace session

