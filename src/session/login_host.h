#pragma once

#include "session/login_cookies.h"
#include "util/result.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace session {

// Called before every navigation of the login window, the first load included (UI thread):
// true lets it go on.
using LoginNavigationHook = std::function<bool(const std::string& url)>;
// Called when the login window is asked to close, whoever asks (UI thread).
using LoginCloseHook = std::function<void()>;

// What the login flow needs of the window shell, the log and the clock. Every member may be
// called from any thread.
class LoginHost {
public:
    virtual ~LoginHost() = default;
    virtual bool login_window_exists() = 0;
    virtual void focus_login_window() = 0;
    // The window shell's error text when it cannot be built.
    virtual util::Result<util::Unit> build_login_window(const std::string& login_url, LoginNavigationHook navigation,
                                                        LoginCloseHook close) = 0;
    // The same request as the window's close button; nothing when it is gone.
    virtual void close_login_window() = 0;
    // Every cookie of the login window's store; waits for the answer.
    virtual util::Result<std::vector<LoginCookie>> read_login_cookies() = 0;
    // As "interactive-login-result", to "main" only.
    virtual void emit_result_to_main(const nlohmann::json& payload) = 0;
    virtual void log(std::string_view event, std::string_view detail) = 0;
    virtual void sleep(std::chrono::milliseconds duration) = 0;
    // Runs `job` on a detached thread of its own; false when no thread could be started.
    virtual bool start_detached(std::function<void()> job) = 0;
};

}  // namespace session
