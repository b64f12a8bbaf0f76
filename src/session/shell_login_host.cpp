/*
 * Carries out the login flow's requests on the window shell. Building, focusing and closing the
 * window and reading its cookies run on the UI thread. Building and cookie reading wait on a
 * future for their answer, while focusing and closing only post their work. Cookie reading does
 * not check which thread it is on, so it must be called from a thread other than the UI thread.
 */
#include "session/shell_login_host.h"

#include "session/login_flow.h"
#include "session/login_window_options.h"
#include "shell/ui_thread.h"
#include "shell/webview_window.h"
#include "stream/connection_log.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <future>
#include <system_error>
#include <thread>

namespace session {
namespace {

constexpr std::string_view kLoginResultEvent = "interactive-login-result";

// Runs `task` on the UI thread and waits for its answer.
template <class T>
T on_ui(std::function<T()> task) {
    // Waiting here on the UI thread would block the very thread that has to run the task.
    if (shell::on_ui_thread()) return task();
    // Shared so that the lambda stays copyable, which a move-only promise inside it would prevent.
    auto promise = std::make_shared<std::promise<T>>();
    auto answer = promise->get_future();
    shell::post_to_ui([promise, task = std::move(task)] { promise->set_value(task()); });
    return answer.get();
}

class ShellLoginHost final : public LoginHost {
public:
    explicit ShellLoginHost(shell::Shell& shell) : shell_(shell) {}

    bool login_window_exists() override {
        const auto labels = shell_.open_window_labels();
        return std::find(labels.begin(), labels.end(), kLoginWindowLabel) != labels.end();
    }

    void focus_login_window() override {
        shell::post_to_ui([this] {
            // Looked up only when the task runs, since the window may have closed after the post.
            if (auto* window = shell_.find_window(kLoginWindowLabel)) gtk_window_present(window->gtk_window());
        });
    }

    util::Result<util::Unit> build_login_window(const std::string& login_url, LoginNavigationHook navigation,
                                                LoginCloseHook close) override {
        // Capturing by reference works because on_ui returns only after the task has run, so the
        // URL and both hooks are still alive.
        return on_ui<util::Result<util::Unit>>([&]() -> util::Result<util::Unit> {
            auto created = shell_.create_window(login_window_options(), {std::move(navigation), std::move(close)});
            if (!created) return util::err(created.error());
            (*created)->load(login_url);
            return util::Unit{};
        });
    }

    void close_login_window() override {
        shell::post_to_ui([this] {
            if (auto* window = shell_.find_window(kLoginWindowLabel)) window->close();
        });
    }

    util::Result<std::vector<LoginCookie>> read_login_cookies() override {
        using Listed = util::Result<std::vector<LoginCookie>>;
        // Shared by the posted task and the cookie callback nested in it, so it lives until the
        // last of them is done.
        auto promise = std::make_shared<std::promise<Listed>>();
        auto answer = promise->get_future();
        shell::post_to_ui([this, promise] {
            auto* window = shell_.find_window(kLoginWindowLabel);
            // Each path has to set the promise exactly once: a missed one leaves the caller
            // waiting, a second one throws.
            if (!window) return promise->set_value(util::err("the login window is gone"));
            window->list_cookies([promise](util::Result<std::vector<shell::WebCookie>> cookies) {
                if (!cookies) return promise->set_value(util::err(cookies.error()));
                std::vector<LoginCookie> found;
                for (auto& cookie : *cookies) {
                    found.push_back({std::move(cookie.name), std::move(cookie.value), std::move(cookie.domain)});
                }
                promise->set_value(std::move(found));
            });
        });
        return answer.get();
    }

    void emit_result_to_main(const nlohmann::json& payload) override {
        shell_.emit_to("main", std::string(kLoginResultEvent), payload);
    }

    void log(std::string_view event, std::string_view detail) override {
        stream::log_conn_event_inner(event, detail, false);
    }

    void sleep(std::chrono::milliseconds duration) override { std::this_thread::sleep_for(duration); }

    bool start_detached(std::function<void()> job) override {
        try {
            std::thread(std::move(job)).detach();
            return true;
        } catch (const std::system_error&) {
            // Reached only when the thread could not be started, so the job has not run. An
            // exception leaving the job itself is not caught here and would end the program.
            return false;
        }
    }

private:
    // Not owned: the shell must outlive this host and the tasks it has posted.
    shell::Shell& shell_;
};

}  // namespace

std::shared_ptr<LoginHost> make_shell_login_host(shell::Shell& shell) { return std::make_shared<ShellLoginHost>(shell); }

}  // namespace session
