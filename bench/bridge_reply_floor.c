/* The floor under a page-bridge round trip: a bare WebKitGTK window whose page posts a short
 * JSON string through a script message handler with reply and awaits the answer (a JSON string
 * the handler makes, as a bridge envelope would be): 200 warm-up calls, then 400 batches of 25
 * timed in the page as bench/bridge-invoke.bench.mjs times Kelvarin. The page's clock ticks in
 * whole milliseconds, so the handler also notes each call's arrival on the monotonic clock: the
 * gap between two arrivals is one call's round trip. Prints one JSON line:
 * {"batch": {p50, p99, max}, "perCall": {n, p50, p99, p999, max}} in milliseconds.
 *   DISPLAY=:N kelvarin_bench_bridge_floor */
#include <webkit2/webkit2.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { kWarmUp = 200, kTimed = 400 * 25 };

static const char* kPage =
    "<html><body><script>"
    "const post = (m) => window.webkit.messageHandlers.floor.postMessage(m);"
    "(async () => {"
    "  const call = async () => JSON.parse(await post(JSON.stringify({key: 'k', cmd: 'plugin:app|version', args: {}}))).value;"
    "  for (let i = 0; i < 200; i++) await call();"
    "  const s = [];"
    "  for (let b = 0; b < 400; b++) { const t = performance.now(); for (let i = 0; i < 25; i++) await call(); s.push((performance.now() - t) / 25); }"
    "  s.sort((a, b) => a - b); const at = (q) => s[Math.min(s.length - 1, Math.floor(q * s.length))];"
    "  window.webkit.messageHandlers.done.postMessage(JSON.stringify({p50: at(0.5), p99: at(0.99), max: s[s.length - 1]}));"
    "})();"
    "</script></body></html>";

static JSCContext* reply_context;
static gint64 arrivals[kWarmUp + kTimed + 1];
static int arrived;

static gboolean on_call(WebKitUserContentManager* content, JSCValue* message, WebKitScriptMessageReply* reply,
                        gpointer data) {
  (void)content;
  (void)data;
  if (arrived < (int)(sizeof arrivals / sizeof arrivals[0])) arrivals[arrived++] = g_get_monotonic_time();
  char* text = jsc_value_to_string(message); /* read the request as the bridge does */
  const size_t length = strlen(text);
  g_free(text);
  char answer[64];
  snprintf(answer, sizeof answer, "{\"ok\":true,\"value\":\"0.0.%zu\"}", length);
  if (!reply_context) reply_context = jsc_context_new();
  JSCValue* value = jsc_value_new_string(reply_context, answer);
  webkit_script_message_reply_return_value(reply, value);
  g_object_unref(value);
  return TRUE;
}

static int by_value(const void* a, const void* b) {
  const double x = *(const double*)a, y = *(const double*)b;
  return x < y ? -1 : x > y;
}

static double at(const double* sorted, int n, double q) {
  int i = (int)(q * n);
  return sorted[i < n ? i : n - 1];
}

static gboolean on_done(WebKitUserContentManager* content, JSCValue* message, WebKitScriptMessageReply* reply,
                        gpointer data) {
  (void)content;
  (void)reply;
  (void)data;
  /* The gaps between the timed calls' arrivals; the last timed call has no successor. */
  static double gaps[kTimed];
  int n = 0;
  for (int i = kWarmUp; i + 1 < arrived && n < kTimed; ++i) gaps[n++] = (arrivals[i + 1] - arrivals[i]) / 1000.0;
  qsort(gaps, n, sizeof gaps[0], by_value);
  char* batch = jsc_value_to_string(message);
  printf("{\"batch\":%s,\"perCall\":{\"n\":%d,\"p50\":%.4f,\"p99\":%.4f,\"p999\":%.4f,\"max\":%.4f}}\n", batch, n,
         at(gaps, n, 0.5), at(gaps, n, 0.99), at(gaps, n, 0.999), n ? gaps[n - 1] : 0.0);
  fflush(stdout);
  g_free(batch);
  gtk_main_quit();
  return TRUE;
}

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  webkit_user_content_manager_register_script_message_handler_with_reply(content, "floor", NULL);
  webkit_user_content_manager_register_script_message_handler_with_reply(content, "done", NULL);
  g_signal_connect(content, "script-message-with-reply-received::floor", G_CALLBACK(on_call), NULL);
  g_signal_connect(content, "script-message-with-reply-received::done", G_CALLBACK(on_done), NULL);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 640, 480);
  GtkWidget* view = webkit_web_view_new_with_user_content_manager(content);
  gtk_container_add(GTK_CONTAINER(window), view);
  webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), kPage, NULL);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
