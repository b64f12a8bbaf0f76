#include "shell/page_bridge.h"

#include "shell/app_origin.h"
#include "shell/bridge_request.h"
#include "shell/bridge_script.h"
#include "shell/shell.h"
#include "shell/updater/base64.h"

#include <webkit2/webkit2.h>

#include <memory>
#include <optional>

namespace shell {
namespace {

// The page's answer envelope: {"ok":true,"value":…}, {"ok":true,"bytes":"<base64>"} or
// {"ok":false,"error":"…"}. Bytes travel as text: WebKit hands the page an ArrayBuffer made in
// our own reply context as an empty object.
std::string reply_envelope(ReplyKind kind, const std::string& body) {
    if (kind == ReplyKind::Value) return "{\"ok\":true,\"value\":" + body + "}";
    if (kind == ReplyKind::Bytes) return "{\"ok\":true,\"bytes\":\"" + updater::encode_base64(body) + "\"}";
    return "{\"ok\":false,\"error\":" + Json(body).dump(-1, ' ', false, Json::error_handler_t::replace) + "}";
}

// The reply value is made in the context the message came in, held until the answer: a
// JavaScript machine of our own beside WebKit's in this process is not one WebKit expects.
class PageReply {
public:
    PageReply(WebKitScriptMessageReply* reply, JSCContext* context)
        : reply(webkit_script_message_reply_ref(reply)), context(JSC_CONTEXT(g_object_ref(context))) {}
    ~PageReply() {
        webkit_script_message_reply_unref(reply);
        g_object_unref(context);
    }
    PageReply(const PageReply&) = delete;
    PageReply& operator=(const PageReply&) = delete;

    WebKitScriptMessageReply* const reply;
    JSCContext* const context;
};

Reply::Deliver deliverer_for(WebKitScriptMessageReply* reply, JSCValue* message) {
    auto page = std::make_shared<PageReply>(reply, jsc_value_get_context(message));
    return [page](ReplyKind kind, std::string body) {
        JSCValue* value = jsc_value_new_string(page->context, reply_envelope(kind, body).c_str());
        webkit_script_message_reply_return_value(page->reply, value);
        g_object_unref(value);
    };
}

std::string string_of(JSCValue* value) {
    char* text = jsc_value_to_string(value);
    std::string result(text ? text : "");
    g_free(text);
    return result;
}

// A message is the JSON text of {key, cmd, args}, or {message: that text, body: the raw bytes in Base64}.
struct PageMessage {
    std::optional<std::string> text;
    std::optional<std::string> body;
};

PageMessage read_message(JSCValue* message) {
    PageMessage read;
    if (jsc_value_is_string(message)) {
        read.text = string_of(message);
        return read;
    }
    if (!jsc_value_is_object(message)) return read;
    JSCValue* text = jsc_value_object_get_property(message, "message");
    JSCValue* body = jsc_value_object_get_property(message, "body");
    if (jsc_value_is_string(text) && jsc_value_is_string(body)) {
        auto bytes = updater::decode_base64(string_of(body));
        if (bytes) {
            read.text = string_of(text);
            read.body = std::move(*bytes);
        }
    }
    g_object_unref(text);
    g_object_unref(body);
    return read;
}

gboolean on_bridge_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                           gpointer data) {
    const auto& target = *static_cast<const PageBridgeTarget*>(data);
    const Reply answer(deliverer_for(reply, message));
    const char* uri = *target.web_view ? webkit_web_view_get_uri(*target.web_view) : nullptr;
    if (!uri || !is_app_url(uri)) {
        answer.reject("BLOCKED|the bridge serves only the program's own pages");
        return TRUE;
    }
    PageMessage read = read_message(message);
    if (!read.text) {
        answer.reject("malformed bridge message");
        return TRUE;
    }
    auto request = read_bridge_request(*read.text, target.invoke_key);
    if (!request) {
        answer.reject(request.error());
        return TRUE;
    }
    target.shell->dispatch({target.label, std::move(request->command), std::move(request->args), std::move(read.body)},
                           answer);
    return TRUE;
}

}  // namespace

unsigned long connect_page_bridge(WebKitUserContentManager* content, PageBridgeTarget target) {
    const std::string handler(kBridgeHandlerName);
    webkit_user_content_manager_register_script_message_handler_with_reply(content, handler.c_str(), nullptr);
    return g_signal_connect_data(content, ("script-message-with-reply-received::" + handler).c_str(),
                                 G_CALLBACK(on_bridge_message), new PageBridgeTarget(std::move(target)),
                                 [](gpointer data, GClosure*) { delete static_cast<PageBridgeTarget*>(data); },
                                 GConnectFlags(0));
}

}  // namespace shell
