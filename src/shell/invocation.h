#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

namespace shell {

using Json = nlohmann::json;

// One call of a command from a page. The window label is the one of the webview the message
// arrived on; pages cannot choose it.
struct Invocation {
    std::string window_label;
    std::string command;
    Json args;
};

// The answer to one invocation: a JSON value or an error text. Exactly one answer reaches the
// page; later answers are ignored, and a reply dropped unanswered rejects the call. Any thread
// may answer: delivery always happens on the UI thread.
class Reply {
public:
    using Deliver = std::function<void(bool ok, std::string json_or_error)>;

    explicit Reply(Deliver deliver);

    void resolve(const Json& value) const;
    void reject(std::string error_text) const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

using CommandHandler = std::function<void(const Invocation&, const Reply&)>;

}  // namespace shell
