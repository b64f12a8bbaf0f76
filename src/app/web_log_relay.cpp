#include "app/web_log_relay.h"

#include "core/label_normaliser.h"
#include "app/log_text.h"
#include "core/utf8_text.h"
#include "stream/connection_log.h"

namespace app {
namespace {

constexpr std::size_t kMaxEventChars = 40;
constexpr std::size_t kMaxDetailChars = 200;

bool is_event_char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

}  // namespace

std::optional<WebLogLine> web_log_line(std::string_view event, std::string_view detail, std::string_view label) {
    WebLogLine line;
    for (const char c : event) {
        if (line.event.size() == kMaxEventChars) break;
        if (is_event_char(c)) line.event.push_back(c);
    }
    if (line.event.empty()) return std::nullopt;
    // Redacting after the cut also catches a token the page split with a control character.
    line.detail = redact_secrets(core::strip_controls(detail, kMaxDetailChars));
    line.detail.append(" win=").append(webview_watch_registry::normalise(label));
    return line;
}

void log_conn_event_js(const core::CommandCall& call, const shell::Reply& reply) {
    const auto line =
        web_log_line(call.args["event"].get<std::string>(), call.args["detail"].get<std::string>(), call.caller);
    if (line) stream::log_conn_event_inner(line->event, line->detail, false);
    reply.resolve(nullptr);
}

}  // namespace app
