/*
 * Starts a pthread with a chosen stack size, which std::thread cannot do, and joins it before
 * returning, so callers see one blocking call.
 */
#include "util/stack_thread.h"

#include <pthread.h>

namespace util {
namespace {

struct ThreadStart {
    const char* name;
    std::function<void()> body;
};

void* thread_main(void* data) {
    auto& start = *static_cast<ThreadStart*>(data);
    pthread_setname_np(pthread_self(), start.name);
    start.body();
    return nullptr;
}

}  // namespace

bool run_on_thread_with_stack(const char* name, std::size_t stack_bytes, std::function<void()> body) {
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return false;
    // Lives on the caller's stack; the join below keeps it alive for as long as the new thread
    // reads it.
    ThreadStart start{name, std::move(body)};
    pthread_t thread;
    const bool created = pthread_attr_setstacksize(&attributes, stack_bytes) == 0 &&
                         pthread_create(&thread, &attributes, thread_main, &start) == 0;
    pthread_attr_destroy(&attributes);
    if (!created) return false;
    pthread_join(thread, nullptr);
    return true;
}

}  // namespace util
