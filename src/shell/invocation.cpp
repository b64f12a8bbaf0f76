#include "shell/invocation.h"

#include "shell/ui_thread.h"

#include <atomic>

namespace shell {

struct Reply::State {
    explicit State(Deliver d) : deliver(std::move(d)) {}
    ~State() {
        if (!answered.exchange(true)) send(false, "the command ended without an answer");
    }

    void answer(bool ok, std::string body) {
        if (answered.exchange(true)) return;
        send(ok, std::move(body));
    }

    // The deliverer holds page objects that may only be touched, and released, on the UI
    // thread, so it leaves the state before the state can die on another thread.
    void send(bool ok, std::string body) {
        auto deliver_now = std::move(deliver);
        if (on_ui_thread()) {
            deliver_now(ok, std::move(body));
            return;
        }
        post_to_ui([deliver_now = std::move(deliver_now), ok, body = std::move(body)]() mutable {
            deliver_now(ok, std::move(body));
        });
    }

    Deliver deliver;
    std::atomic<bool> answered{false};
};

Reply::Reply(Deliver deliver) : state_(std::make_shared<State>(std::move(deliver))) {}

void Reply::resolve(const Json& value) const { state_->answer(true, value.dump(-1, ' ', false, Json::error_handler_t::replace)); }

void Reply::reject(std::string error_text) const { state_->answer(false, std::move(error_text)); }

}  // namespace shell
