#pragma once

#include <cstddef>
#include <functional>

namespace util {

// Runs `body` on a new named thread with a stack of `stack_bytes` and waits for it to end.
// False when the thread cannot be created (then `body` never ran).
bool run_on_thread_with_stack(const char* name, std::size_t stack_bytes, std::function<void()> body);

}  // namespace util
