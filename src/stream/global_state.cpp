/*
 * Keeps one process-wide state behind a mutex and hands it out together with the lock already
 * held.
 */
#include "stream/global_state.h"

namespace stream {
namespace {

struct Guarded {
    std::mutex mutex;
    GlobalState state;
};

Guarded& GLOBAL() {
    static Guarded global;
    return global;
}

}  // namespace

LockedGlobal safe_lock_global() {
    Guarded& global = GLOBAL();
    return LockedGlobal{std::unique_lock(global.mutex), global.state};
}

}  // namespace stream
