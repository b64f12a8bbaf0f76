#include "app/x11_error_guard.h"

#include "app/x11_error_rate_limit.h"
#include "app/x11_error_text.h"
#include "stream/connection_log.h"

#include <X11/Xlib.h>
#include <pthread.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

namespace x11_error_guard {
namespace {

constexpr std::size_t kReporterStack = 64 * 1024;
constexpr std::size_t kXlibTextBytes = 256;

constinit ErrorCounters counters;
constinit std::atomic<bool> exiting{false};

void* report_main(void* data) {
    const std::unique_ptr<std::string> detail(static_cast<std::string*>(data));
    try {
        stream::log_conn_event_inner("x11-error", *detail, true);
    } catch (...) {
        // A report that cannot be written is dropped.
    }
    return nullptr;
}

// The disk write happens here, off the thread that made the failing request.
void start_reporter(std::string detail) {
    auto* job = new (std::nothrow) std::string(std::move(detail));
    if (job == nullptr) return;
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) {
        delete job;
        return;
    }
    pthread_t thread;
    const bool started = pthread_attr_setstacksize(&attributes, kReporterStack) == 0 &&
                         pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED) == 0 &&
                         pthread_create(&thread, &attributes, report_main, job) == 0;
    pthread_attr_destroy(&attributes);
    if (!started) delete job;
}

// noexcept: a failure in here ends the process instead of unwinding through Xlib.
int on_x_error(Display* display, XErrorEvent* event) noexcept {
    ErrorSignature signature;
    if (event != nullptr) signature = {event->error_code, event->request_code};
    const auto n = admit(counters, event != nullptr ? &signature : nullptr);
    if (!n) return 0;

    const XErrorFields fields{event->error_code, event->request_code, event->minor_code, event->serial,
                              event->resourceid};
    std::array<char, kXlibTextBytes> request_name{};
    std::array<char, kXlibTextBytes> error_text{};
    if (display != nullptr) {
        const std::string key = std::to_string(unsigned{event->request_code});
        XGetErrorDatabaseText(display, "XRequest", key.c_str(), "", request_name.data(), request_name.size());
        XGetErrorText(display, event->error_code, error_text.data(), error_text.size());
    }
    start_reporter(error_detail(fields, *n, buf_to_string(request_name), buf_to_string(error_text)));
    return 0;
}

[[noreturn]] int on_x_io_error(Display*) { record_lost_server_and_exit(); }

}  // namespace

bool install() {
    XSetIOErrorHandler(on_x_io_error);
    return XSetErrorHandler(on_x_error) != nullptr;
}

void record_lost_server_and_exit() {
    if (exiting.exchange(true)) std::abort();
    try {
        stream::append_connection_log_line(lost_server_line(counters.seen.load()));
    } catch (...) {
        // The process ends either way.
    }
    // No exit handlers: they would talk to the X server that is gone.
    std::_Exit(1);
}

}  // namespace x11_error_guard
