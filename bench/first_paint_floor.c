/* The floor under exec -> first paint: a bare GTK 3 window at 1024x768, undecorated, with one
 * WebKitGTK view showing an inline page of one dark colour and nothing else. The first-paint
 * benchmark starts it beside Kelvarin and times it the same way.
 *   DISPLAY=:N kelvarin_bench_first_paint_floor */
#include <webkit2/webkit2.h>

#include <stdlib.h>

int main(int argc, char** argv) {
  /* As Kelvarin does. */
  if (!getenv("WEBKIT_DISABLE_DMABUF_RENDERER")) setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", 1);
  gtk_init(&argc, &argv);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1024, 768);
  gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  GtkWidget* view = webkit_web_view_new();
  gtk_container_add(GTK_CONTAINER(window), view);
  webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), "<html><body style='margin:0;background:#1e1b18'></body></html>", NULL);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
