/*
 * Defines two process-wide flags, false at start and atomic across threads.
 */
#include "core/shutdown_flags.h"

namespace core {

std::atomic<bool> APP_CLOSE_CONFIRMED{false};
std::atomic<bool> APP_IS_SHUTTING_DOWN{false};

}  // namespace core
