#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace shell {

// A scheme's answer to one request; `Content-Type`, when among the headers, is the body's type.
struct SchemeAnswer {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

// A URI scheme of the program's own, served to the app windows' pages on the UI thread. Only
// the request's path reaches the handler.
struct CustomScheme {
    std::string name;
    std::function<SchemeAnswer(std::string_view path)> serve;
};

}  // namespace shell
