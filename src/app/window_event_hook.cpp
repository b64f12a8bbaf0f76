#include "app/window_event_hook.h"

#include "app/shutdown.h"
#include "shell/ui_thread.h"
#include "shell/webview_window.h"
#include "windows/lifecycle.h"

namespace app {

namespace {

// A confirmed close request of "main" begins shutdown (again: safe); a "main" destroyed
// without confirmation begins it too, before its bookkeeping is cleared.
void begin_shutdown_if_due(shell::WindowEvent event) {
    const bool confirmed = core::APP_CLOSE_CONFIRMED.load();
    if ((event == shell::WindowEvent::CloseRequested && confirmed) ||
        (event == shell::WindowEvent::Destroyed && !confirmed)) {
        begin_app_shutdown();
    }
}

}  // namespace

WindowEventHook window_event_hook(std::function<void()> close_remaining_windows) {
    return [close = std::move(close_remaining_windows)](const std::string& label, shell::WindowEvent event) {
        if (label == "main") begin_shutdown_if_due(event);
        windows::handle_window_event(label, event);
        if (label == "main" && event == shell::WindowEvent::Destroyed) close();
    };
}

void close_remaining_windows(shell::Shell& shell) {
    // Not from inside the shell's own destroy handling: each window then goes through the
    // same path as a window the user closed.
    shell::post_to_ui([&shell] {
        for (const auto& label : shell.window_labels()) {
            if (auto* window = shell.find_window(label)) window->destroy();
        }
    });
}

}  // namespace app
