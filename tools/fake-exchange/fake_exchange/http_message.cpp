/*
 * Gives the rest of the server its HTTP message values: lookups on a received request, and the
 * turning of an answer into bytes for the wire. Header names and connection options are compared
 * through iequals, so keep_alive ignores ASCII case. serialize writes Date, Content-Length and the
 * closing Connection header itself; a response that also carried them in its own list would send
 * them twice.
 */
#include "fake_exchange/http_message.h"

#include "fake_exchange/clock_text.h"

namespace fake_exchange {

bool iequals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Folds A to Z alone, by adding 32 ('A' is 65, 'a' is 97), so the result does not depend
        // on the locale.
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::optional<std::string> HttpRequest::header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (iequals(key, name)) return value;
    return std::nullopt;
}

// Without a '?', find gives npos and substr copies the whole target; "/a?b=1" gives "/a".
std::string HttpRequest::path() const { return target.substr(0, target.find('?')); }

// "/a?b=1" gives "b=1"; "/a" and "/a?" both give an empty string.
std::string HttpRequest::query() const {
    const auto q = target.find('?');
    return q == std::string::npos ? std::string() : target.substr(q + 1);
}

// The default depends on the version: HTTP/1.0 closes unless the client asks to keep the
// connection, HTTP/1.1 keeps it unless the client says close.
bool HttpRequest::keep_alive() const {
    const auto connection = header("Connection");
    if (version == "HTTP/1.0") return connection && iequals(*connection, "keep-alive");
    return !(connection && iequals(*connection, "close"));
}

std::string_view reason_phrase(int status) {
    switch (status) {
        case 200: return "OK";
        case 204: return "No Content";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 303: return "See Other";
        case 307: return "Temporary Redirect";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 413: return "Payload Too Large";
        case 429: return "Too Many Requests";
        case 500: return "Internal Server Error";
        case 501: return "Not Implemented";
        case 502: return "Bad Gateway";
        case 503: return "Service Unavailable";
        case 504: return "Gateway Timeout";
        // A status outside the table still gets a phrase, so a fault may use any number and the
        // status line stays well formed.
        default: return "Status";
    }
}

std::string serialize(const HttpResponse& response, bool keep_alive, std::optional<size_t> declared_length) {
    std::string out = "HTTP/1.1 " + std::to_string(response.status) + " ";
    out += reason_phrase(response.status);
    out += "\r\n";
    // Like the exchange's servers, every answer says when it was sent.
    out += "Date: " + http_date(wall_ms()) + "\r\n";
    for (const auto& [key, value] : response.headers) out += key + ": " + value + "\r\n";
    // declared_length replaces just the number; the body below is written whole either way.
    out += "Content-Length: " + std::to_string(declared_length.value_or(response.body.size())) + "\r\n";
    if (!keep_alive) out += "Connection: close\r\n";
    out += "\r\n";
    out += response.body;
    return out;
}

HttpResponse json_response(int status, std::string body) {
    return HttpResponse{status, {{"Content-Type", "application/json;charset=UTF-8"}}, std::move(body)};
}

}  // namespace fake_exchange
