#pragma once

namespace x11_error_guard {

// Takes X protocol errors over from the toolkit's handler, which would end the process on
// the first one; answers whether a handler was installed before.
bool install();

}  // namespace x11_error_guard
