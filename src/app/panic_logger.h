#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace app {

// Makes every std::terminate (an exception leaving any thread, a throw through noexcept)
// write one "event=panic" line to the connection log on the dying thread, then hand over to
// the handler installed before, so the usual message still reaches standard error.
void install_panic_logger();

// The exception's text when it is one (a std::exception's what(), a thrown string), else
// "unrenderable-payload".
std::string panic_payload_text(std::exception_ptr exception);

// The panic line after the time stamp. C++ keeps no throw site, so `at=` says unknown.
std::string panic_line_text(std::string_view message, std::string_view thread);

}  // namespace app
