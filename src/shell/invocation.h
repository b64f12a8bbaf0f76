#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace shell {

using Json = nlohmann::json;

// One call of a command from a page. The window label is the one of the webview the message
// arrived on; pages cannot choose it.
struct Invocation {
    std::string window_label;
    std::string command;
    Json args;
    // Raw request bytes a page sent beside the arguments (an ArrayBuffer), if any.
    std::optional<std::string> body;
};

enum class ReplyKind { Value, Bytes, Error };

// The answer to one invocation: a JSON value or an error text. Exactly one answer reaches the
// page; later answers are ignored, and a reply dropped unanswered rejects the call. Any thread
// may answer: delivery always happens on the UI thread.
class Reply {
public:
    // `body` is JSON text for a value, the raw bytes for bytes, the text for an error.
    using Deliver = std::function<void(ReplyKind kind, std::string body)>;

    explicit Reply(Deliver deliver);

    void resolve(const Json& value) const;
    // The page receives an ArrayBuffer, not a JSON array of numbers.
    void resolve_bytes(std::string bytes) const;
    void reject(std::string error_text) const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

using CommandHandler = std::function<void(const Invocation&, const Reply&)>;

}  // namespace shell
