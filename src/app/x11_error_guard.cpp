#include "app/x11_error_guard.h"

#include <X11/Xlib.h>

namespace x11_error_guard {
namespace {

// A failed request against a window that has just gone away is routine for a program that
// opens and closes many windows; it must not take the trader's session down.
int on_x_error(Display*, XErrorEvent*) { return 0; }

}  // namespace

bool install() { return XSetErrorHandler(on_x_error) != nullptr; }

}  // namespace x11_error_guard
