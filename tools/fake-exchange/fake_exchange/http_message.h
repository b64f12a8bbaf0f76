#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fake_exchange {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string method;
    std::string target;
    std::string version;
    HeaderList headers;
    std::string body;

    // First header of that name, compared without regard to ASCII case.
    std::optional<std::string> header(std::string_view name) const;
    std::string path() const;
    std::string query() const;
    bool keep_alive() const;
};

struct HttpResponse {
    int status = 200;
    HeaderList headers;
    std::string body;
};

std::string_view reason_phrase(int status);
bool iequals(std::string_view a, std::string_view b);

// The response as it goes on the wire, with Content-Length (or `declared_length` when given,
// so a fault can promise more than it sends) and, unless `keep_alive`, "Connection: close".
std::string serialize(const HttpResponse& response, bool keep_alive,
                      std::optional<size_t> declared_length = std::nullopt);

HttpResponse json_response(int status, std::string body);

}  // namespace fake_exchange
