/*
 * Builds the two pieces of JavaScript that native code runs in a page: one sets up
 * window.__KELVARIN__, the other hands it an event. In the page, invoke posts a JSON text carrying
 * the key and settles its promise from the JSON answer, while listen files handlers by event name
 * for the two dispatch functions to call. An event script first tests for window.__KELVARIN__, so
 * it does nothing in a page that lacks it.
 */
#include "shell/bridge_script.h"

#include "util/js_literal.h"

namespace shell {
namespace {

// The outer function keeps the key and the listener map out of the page's global scope, and its
// early return lets a second injection keep the listeners already there. toBase64 works in slices
// of 0x8000 (32768) bytes because each byte becomes one call argument and engines limit those: a
// body of 70000 bytes takes three slices. deliver walks a copy of the set, so a handler may add or
// remove listeners while an event is being delivered.
constexpr std::string_view kTemplate = R"JS((() => {
  "use strict";
  if (window.__KELVARIN__) return;
  const channel = window.webkit.messageHandlers.kelvarin;
  const post = channel.postMessage.bind(channel);
  const label = @LABEL@;
  const key = @KEY@;
  const listeners = new Map();
  const reason = (error) => (error && typeof error.message === "string" ? error.message : String(error));
  const fromBase64 = (text) => {
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; i += 1) bytes[i] = binary.charCodeAt(i);
    return bytes.buffer;
  };
  const toBytes = (body) => {
    if (body instanceof ArrayBuffer) return new Uint8Array(body);
    if (ArrayBuffer.isView(body)) return new Uint8Array(body.buffer, body.byteOffset, body.byteLength);
    return new TextEncoder().encode(String(body));
  };
  // The message channel does not carry an ArrayBuffer inside an object: bytes travel as Base64.
  const toBase64 = (bytes) => {
    let binary = "";
    for (let at = 0; at < bytes.length; at += 0x8000) binary += String.fromCharCode(...bytes.subarray(at, at + 0x8000));
    return btoa(binary);
  };
  const deliver = (set, event, target, source, payload) => {
    for (const entry of [...set]) {
      try {
        entry.handler({ event, payload, target, source });
      } catch (error) {
        console.error("event listener failed:", event, error);
      }
    }
  };
  const bridge = {
    label,
    // options.body: raw request bytes (ArrayBuffer, typed array or text) sent beside the arguments.
    invoke(cmd, args, options) {
      let message;
      try {
        message = JSON.stringify({ key, cmd: String(cmd), args: args === undefined ? {} : args });
        if (options && options.body !== undefined && options.body !== null) {
          message = { message, body: toBase64(toBytes(options.body)) };
        }
      } catch (error) {
        return Promise.reject(reason(error));
      }
      return post(message).then(
        (answer) => {
          const parsed = JSON.parse(answer);
          if (parsed.ok === false) throw parsed.error;
          return typeof parsed.bytes === "string" ? fromBase64(parsed.bytes) : parsed.value;
        },
        (error) => {
          throw reason(error);
        },
      );
    },
    listen(event, handler) {
      const name = String(event);
      let set = listeners.get(name);
      if (!set) listeners.set(name, (set = new Set()));
      const entry = { handler };
      set.add(entry);
      return () => {
        set.delete(entry);
      };
    },
    __dispatch(event, target, source, payloadText) {
      const set = listeners.get(event);
      if (set && set.size !== 0) deliver(set, event, target, source, JSON.parse(payloadText));
    },
    // A payload that is a string comes as its own literal, read with the script.
    __dispatchString(event, target, source, payload) {
      const set = listeners.get(event);
      if (set && set.size !== 0) deliver(set, event, target, source, payload);
    },
  };
  Object.defineProperty(window, "__KELVARIN__", { value: Object.freeze(bridge), enumerable: false });
})();
)JS";

// The marker has to be in the text: find would otherwise give npos, and replace throws
// std::out_of_range for that position.
void replace_once(std::string& text, std::string_view marker, const std::string& value) {
    const auto at = text.find(marker);
    text.replace(at, marker.size(), value);
}

}  // namespace

std::string bridge_script(std::string_view window_label, std::string_view invoke_key) {
    std::string script(kTemplate);
    replace_once(script, "@LABEL@", util::js_string_literal(window_label));
    replace_once(script, "@KEY@", util::js_string_literal(invoke_key));
    return script;
}

std::string event_dispatch_script(std::string_view event, const std::string* target, const std::string* source,
                                  std::string_view payload_json) {
    // A null pointer becomes the bare word null, not a quoted string, so a listener can tell a
    // broadcast from an event addressed to a window labelled "null".
    const auto text_or_null = [](const std::string* text) {
        return text ? util::js_string_literal(*text) : std::string("null");
    };
    // A JSON string is a script string literal of the same value, so a string payload (a stream
    // batch) goes as it is, escaped once; any other is escaped again and parsed as JSON, which
    // keeps keys such as "__proto__" own properties.
    const bool string_payload = !payload_json.empty() && payload_json.front() == '"';
    // Only the first byte is looked at: "tick" with its quotes goes to __dispatchString, while
    // {"n":1} or 12 goes to __dispatch.
    std::string script = string_payload ? "window.__KELVARIN__&&window.__KELVARIN__.__dispatchString("
                                        : "window.__KELVARIN__&&window.__KELVARIN__.__dispatch(";
    script += util::js_string_literal(event);
    script += ',';
    script += text_or_null(target);
    script += ',';
    script += text_or_null(source);
    script += ',';
    // The argument has to fit the function named above: __dispatch runs JSON.parse on it,
    // __dispatchString passes it to the listeners unparsed.
    if (string_payload) {
        script += payload_json;
    } else {
        script += util::js_string_literal(payload_json);
    }
    script += ");";
    return script;
}

}  // namespace shell
