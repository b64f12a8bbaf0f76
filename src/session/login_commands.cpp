/*
 * Connects the page's login commands to the installed login host. Each command takes its own
 * shared pointer under the mutex and works without the lock, so a host replaced meanwhile lives
 * until the command is done.
 */
#include "session/login_commands.h"

#include "session/login_flow.h"

#include <mutex>

namespace session {
namespace {

std::mutex host_mutex;
std::shared_ptr<LoginHost> LOGIN_HOST;

std::shared_ptr<LoginHost> login_host() {
    std::lock_guard lock(host_mutex);
    return LOGIN_HOST;
}

}  // namespace

void install_login_host(std::shared_ptr<LoginHost> host) {
    std::lock_guard lock(host_mutex);
    LOGIN_HOST = std::move(host);
}

void open_betfair_login(const core::CommandCall& call, const shell::Reply& reply) {
    auto host = login_host();
    if (!host) return reply.reject("the login window is not available in this process");
    auto opened = open_login_window(host, call.args["loginUrl"].get<std::string>(),
                                    call.args["redirectTarget"].get<std::string>());
    if (!opened) return reply.reject(opened.error());
    // Says only that the window opened; the login's result reaches the page later through
    // emit_result_to_main.
    reply.resolve(nullptr);
}

void close_betfair_login(const core::CommandCall&, const shell::Reply& reply) {
    if (auto host = login_host()) host->close_login_window();
    reply.resolve(nullptr);
}

}  // namespace session
