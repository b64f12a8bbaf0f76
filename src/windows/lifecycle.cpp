/*
 * Keeps two process-wide sets of window labels, the closing and the focused ones, and updates them
 * from the shell's window events. Each set has its own mutex, held for one operation at a time. A
 * close request marks a window other than "main", and its destruction takes the label out of both
 * sets before the stream is told to deregister it.
 */
#include "windows/lifecycle.h"

#include "stream/commands.h"

#include <mutex>
#include <set>

namespace windows {
namespace {

struct LabelSet {
    explicit LabelSet(std::set<std::string, std::less<>> initial) : labels(std::move(initial)) {}

    void insert(std::string_view label) {
        std::lock_guard lock(mutex);
        labels.emplace(label);
    }
    // Answers whether the label was present, found and removed under one lock.
    bool erase(std::string_view label) {
        std::lock_guard lock(mutex);
        const auto found = labels.find(label);
        if (found == labels.end()) return false;
        labels.erase(found);
        return true;
    }
    bool contains(std::string_view label) {
        std::lock_guard lock(mutex);
        return labels.contains(label);
    }
    bool empty() {
        std::lock_guard lock(mutex);
        return labels.empty();
    }

    std::mutex mutex;
    // The transparent comparator lets find and contains take a string_view without building a
    // string.
    std::set<std::string, std::less<>> labels;
};

// A function-local static is built on first use, and C++ makes that first use thread-safe.
LabelSet& CLOSING_WINDOWS() {
    static LabelSet set({});
    return set;
}

// The application counts as focused from its start until "main" first reports losing focus.
LabelSet& FOCUSED_WINDOWS() {
    static LabelSet set({"main"});
    return set;
}

}  // namespace

void mark_window_closing(std::string_view label) { CLOSING_WINDOWS().insert(label); }

bool unmark_window_closing(std::string_view label) { return CLOSING_WINDOWS().erase(label); }

bool is_window_closing(std::string_view label) { return CLOSING_WINDOWS().contains(label); }

void with_closing_windows(const std::function<void(const std::set<std::string, std::less<>>&)>& read) {
    auto& closing = CLOSING_WINDOWS();
    // The mutex is not recursive, so `read` must not call the functions that mark, unmark or query
    // closing windows.
    std::lock_guard lock(closing.mutex);
    read(closing.labels);
}

bool any_window_focused() { return !FOCUSED_WINDOWS().empty(); }

bool is_window_focused(std::string_view label) { return FOCUSED_WINDOWS().contains(label); }

void handle_window_event(const std::string& label, shell::WindowEvent event) {
    switch (event) {
        case shell::WindowEvent::CloseRequested:
            // Asking the user before quitting is the main window's page's business.
            if (label != "main") mark_window_closing(label);
            break;
        case shell::WindowEvent::Destroyed:
            unmark_window_closing(label);
            // A destroyed window cannot hold focus, whatever events it missed.
            FOCUSED_WINDOWS().erase(label);
            stream::send_command(stream::Deregister{label});
            break;
        case shell::WindowEvent::Focused:
            FOCUSED_WINDOWS().insert(label);
            break;
        case shell::WindowEvent::Unfocused:
            FOCUSED_WINDOWS().erase(label);
            break;
        case shell::WindowEvent::Resized:
        case shell::WindowEvent::Moved:
        case shell::WindowEvent::ScaleChanged:
            break;
    }
}

}  // namespace windows
