#include "app/panic_logger.h"

#include "app/log_text.h"
#include "core/utf8_text.h"
#include "stream/connection_log.h"

#include <pthread.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>

namespace app {
namespace {

constexpr std::size_t kMaxMessageChars = 180;
constexpr std::string_view kUnrenderable = "unrenderable-payload";
// Linux thread names are at most 15 bytes and a zero.
constexpr std::size_t kThreadNameBytes = 16;

std::terminate_handler previous_handler = nullptr;
// A new thread inherits its creator's name; a thread still carrying the main thread's name
// at install time was never given one of its own.
std::array<char, kThreadNameBytes> main_thread_name{};
std::atomic<bool> entered{false};

std::string thread_label() {
    if (::gettid() == ::getpid()) return "main";
    std::array<char, kThreadNameBytes> name{};
    if (pthread_getname_np(pthread_self(), name.data(), name.size()) != 0 || name[0] == '\0' ||
        std::strcmp(name.data(), main_thread_name.data()) == 0) {
        return "unnamed";
    }
    return core::strip_controls(name.data(), kThreadNameBytes);
}

[[noreturn]] void on_terminate() {
    // A second panic while this one is being written goes straight to the old handler.
    if (!entered.exchange(true)) {
        try {
            stream::append_connection_log_line(
                panic_line_text(panic_payload_text(std::current_exception()), thread_label()));
        } catch (...) {
        }
    }
    if (previous_handler != nullptr) previous_handler();
    std::abort();
}

}  // namespace

std::string panic_payload_text(std::exception_ptr exception) {
    if (!exception) return std::string(kUnrenderable);
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        return error.what();
    } catch (const std::string& text) {
        return text;
    } catch (const char* text) {
        return text != nullptr ? text : std::string(kUnrenderable);
    } catch (...) {
    }
    return std::string(kUnrenderable);
}

std::string panic_line_text(std::string_view message, std::string_view thread) {
    // Crash messages get pasted into public reports, so they lose secrets like log details do.
    return "event=panic app=unknown sinceLastMsg=n/a attempts=n/a at=unknown thread=" + std::string(thread) +
           " msg=" + redact_secrets(core::strip_controls(message, kMaxMessageChars));
}

void install_panic_logger() {
    pthread_getname_np(pthread_self(), main_thread_name.data(), main_thread_name.size());
    previous_handler = std::set_terminate(on_terminate);
}

}  // namespace app
