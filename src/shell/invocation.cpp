#include "shell/invocation.h"

#include "shell/ui_thread.h"

#include <atomic>

namespace shell {

struct Reply::State {
    explicit State(Deliver d) : deliver(std::move(d)) {}
    ~State() {
        if (!answered.exchange(true)) send(ReplyKind::Error, "the command ended without an answer");
    }

    void answer(ReplyKind kind, std::string body) {
        if (answered.exchange(true)) return;
        send(kind, std::move(body));
    }

    // The deliverer holds page objects that may only be touched, and released, on the UI
    // thread, so it leaves the state before the state can die on another thread.
    void send(ReplyKind kind, std::string body) {
        auto deliver_now = std::move(deliver);
        if (on_ui_thread()) {
            deliver_now(kind, std::move(body));
            return;
        }
        post_to_ui([deliver_now = std::move(deliver_now), kind, body = std::move(body)]() mutable {
            deliver_now(kind, std::move(body));
        });
    }

    Deliver deliver;
    std::atomic<bool> answered{false};
};

Reply::Reply(Deliver deliver) : state_(std::make_shared<State>(std::move(deliver))) {}

void Reply::resolve(const Json& value) const {
    state_->answer(ReplyKind::Value, value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void Reply::resolve_bytes(std::string bytes) const { state_->answer(ReplyKind::Bytes, std::move(bytes)); }

void Reply::reject(std::string error_text) const { state_->answer(ReplyKind::Error, std::move(error_text)); }

}  // namespace shell
