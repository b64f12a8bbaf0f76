/*
 * Runs one exchange login away from the calling thread. It reads the arguments, refuses a
 * disallowed URL at once, and hands the rest to a detached thread that builds the client, posts
 * the form and answers the command.
 */
#include "session/form_login_command.h"

#include "net/exchange_roots.h"
#include "session/form_login.h"

#include <system_error>
#include <thread>

namespace session {

void exchange_login_native(const core::CommandCall& call, const shell::Reply& reply) {
    FormLogin login{call.args["loginUrl"].get<std::string>(), call.args["appKey"].get<std::string>(),
                    call.args["username"].get<std::string>(), call.args["password"].get<std::string>()};
    if (!login_url_admitted(login.login_url)) return reply.reject(std::string(kDisallowedLoginHost));
    // The thread can outlive this call, so it owns the login and a copy of `reply` and holds no
    // reference to the arguments.
    auto run = [login = std::move(login), reply] {
        const auto& roots = net::exchange_roots();
        if (!roots) return reply.reject("CONNECT|client build: " + roots.error());
        auto client = make_login_client({.roots = *roots});
        if (!client) return reply.reject("CONNECT|client build: " + client.error());
        auto answer = exchange_login(login, *client, [](std::chrono::milliseconds wait) { std::this_thread::sleep_for(wait); });
        if (!answer) return reply.reject(answer.error());
        reply.resolve(*answer);
    };
    try {
        // If the thread cannot start, the lambda has not run, so the reject below is the only
        // reply.
        std::thread(std::move(run)).detach();
    } catch (const std::system_error& error) {
        reply.reject(std::string("CONNECT|client build: ") + error.what());
    }
}

}  // namespace session
