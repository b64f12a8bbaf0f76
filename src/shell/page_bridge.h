#pragma once

#include <string>

typedef struct _WebKitUserContentManager WebKitUserContentManager;
typedef struct _WebKitWebView WebKitWebView;

namespace shell {

class Shell;

struct PageBridgeTarget {
    Shell* shell;
    std::string label;
    std::string invoke_key;
    WebKitWebView* const* web_view;
};

// Receives the page's invoke messages on `content` and answers each through the shell's
// dispatcher. Messages count only from an app page that knows the window's invoke key; the
// caller's label is the window's, never the message's. Answers the signal handler id.
unsigned long connect_page_bridge(WebKitUserContentManager* content, PageBridgeTarget target);

}  // namespace shell
