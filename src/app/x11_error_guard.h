#pragma once

namespace x11_error_guard {

// Takes X protocol errors and the loss of the X server over from the toolkit's handlers,
// which would end the process on the first error; answers whether an error handler was
// installed before.
bool install();

// The lost-server path: writes the "x11-io-error" line on this thread and exits with status
// 1; a second entry while exiting aborts at once.
[[noreturn]] void record_lost_server_and_exit();

}  // namespace x11_error_guard
