/*
 * Sets the flag before calling the waker, so a woken worker finds raised() true; the waker runs
 * under the mutex and must not call raise or set_waker itself.
 */
#include "shell/http/cancel_signal.h"

namespace shell::http {

void CancelSignal::raise() {
    raised_.store(true);
    std::lock_guard lock(mutex_);
    if (wake_) wake_();
}

void CancelSignal::set_waker(std::function<void()> wake) {
    std::lock_guard lock(mutex_);
    wake_ = std::move(wake);
}

}  // namespace shell::http
