#include "storage/kv_commands.h"

#include "core/async_runtime.h"
#include "storage/shared_kv.h"

#include <exception>

namespace storage {
namespace {

// Runs one store task on the blocking pool (the map's lock and the file's fsync may wait); a
// task that throws (out of memory) answers `on_failure` with its description instead of
// leaving the call unanswered.
template <class Task, class OnFailure>
void run_task(Task task, OnFailure on_failure) {
    core::async_runtime().spawn_blocking([task = std::move(task), on_failure = std::move(on_failure)] {
        try {
            task();
        } catch (const std::exception& error) {
            on_failure(error.what());
        }
    });
}

}  // namespace

void app_kv_get(const core::CommandCall& call, const shell::Reply& reply) {
    run_task([call, reply] { reply.resolve(shared_kv().get(call.args["key"].get<std::string>())); },
             [reply](const char*) { reply.resolve(nullptr); });
}

void app_kv_set(const core::CommandCall& call, const shell::Reply& reply) {
    run_task(
        [call, reply] {
            // The write's own failure is not the caller's: the change stays in memory.
            (void)shared_kv().set(call.args["key"].get<std::string>(), call.args["value"]);
            reply.resolve(nullptr);
        },
        [reply](const char* what) { reply.reject(std::string("app_kv_set write task failed: ") + what); });
}

void app_kv_remove(const core::CommandCall& call, const shell::Reply& reply) {
    run_task(
        [call, reply] {
            (void)shared_kv().remove(call.args["keys"].get<std::vector<std::string>>());
            reply.resolve(nullptr);
        },
        [reply](const char* what) { reply.reject(std::string("app_kv_remove write task failed: ") + what); });
}

}  // namespace storage
