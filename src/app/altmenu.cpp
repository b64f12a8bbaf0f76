/*
 * Builds a plugin record whose window callback ignores the window it gets.
 */
#include "app/altmenu.h"

namespace altmenu {

shell::Plugin plugin() {
    return {"altmenu", nullptr, [](shell::WebviewWindow&) {}};
}

}  // namespace altmenu
