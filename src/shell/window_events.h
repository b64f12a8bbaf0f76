#pragma once

#include "shell/invocation.h"

#include <string>
#include <vector>

namespace shell {

// What the program's own commands need of the shell: the open windows and delivery of events
// to them. The shell implements it; tests pass a recorder.
class WindowEvents {
public:
    virtual ~WindowEvents() = default;
    // Any thread.
    virtual std::vector<std::string> open_window_labels() const = 0;
    // UI thread only: delivers at once (`target` null for every window; `source` the sending
    // window's label, null for the native side).
    virtual void emit_now(const std::string* target, const std::string* source, const std::string& event,
                          const Json& payload) = 0;
    // UI thread only: as emit_now, with the payload already JSON text, so one serialisation
    // can serve many windows.
    virtual void emit_json_now(const std::string* target, const std::string* source, const std::string& event,
                               const std::string& payload_json) {
        emit_now(target, source, event, Json::parse(payload_json));
    }
};

}  // namespace shell
