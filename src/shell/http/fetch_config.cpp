/*
 * Checks a page's request options, given as JSON, and turns them into a FetchConfig. A small
 * reader for each optional setting returns its value, a default or an error message, and
 * read_fetch_config runs them in turn and stops at the first error. The body arrives apart from
 * the JSON and is checked last, because the method decides whether it is allowed.
 */
#include "shell/http/fetch_config.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace shell::http {
namespace {

using Json = nlohmann::json;

// Headers about the connection and the framing of the message. read_headers drops them without an
// error; a content-length from the page, for one, could disagree with the body sent.
constexpr std::array<std::string_view, 9> kTransportHeaders = {
    "connection", "content-length", "expect", "host", "keep-alive", "te", "trailer", "transfer-encoding", "upgrade",
};
constexpr std::array<std::string_view, 6> kNormalisedMethods = {"DELETE", "GET", "HEAD", "OPTIONS", "POST", "PUT"};
constexpr std::array<std::string_view, 3> kForbiddenMethods = {"CONNECT", "TRACE", "TRACK"};

// The characters HTTP allows in methods and header names. Empty text, spaces, colons and bytes
// outside ASCII all fail.
bool is_token(std::string_view text) {
    constexpr std::string_view extra = "!#$%&'*+-.^_`|~";
    return !text.empty() && std::all_of(text.begin(), text.end(), [&](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               extra.find(c) != std::string_view::npos;
    });
}

// CR or LF would end the header line early and NUL would cut a C string short. The explicit length
// of 3 is what keeps the NUL in the set.
bool is_header_value(std::string_view text) { return text.find_first_of(std::string_view("\r\n\0", 3)) == text.npos; }

// Null stands for a missing member and for a JSON null alike, so a page can send null to get the
// default. The pointer leads into the object and is good only while that stays unchanged.
const Json* member(const Json& object, const char* name) {
    const auto it = object.find(name);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

util::Result<std::string> read_method(const Json& config) {
    const Json* value = member(config, "method");
    if (!value) return std::string("GET");
    if (!value->is_string() || !is_token(value->get_ref<const std::string&>())) return util::err("invalid method");
    std::string method = value->get<std::string>();
    // A match takes the spelling in the list, which the exact comparisons with "GET" and "HEAD" in
    // read_fetch_config rely on. Other methods keep the spelling they came with.
    for (const auto known : kNormalisedMethods) {
        if (same_header_name(method, known)) method = std::string(known);
    }
    for (const auto forbidden : kForbiddenMethods) {
        if (same_header_name(method, forbidden)) return util::err("method not allowed: " + method);
    }
    return method;
}

util::Result<HeaderList> read_headers(const Json& config) {
    HeaderList headers;
    const Json* list = member(config, "headers");
    if (list && !list->is_array()) return util::err("headers must be a list of [name, value] pairs");
    // Without a list the loop runs over an empty array, so the default User-Agent is still added
    // below.
    for (const Json& pair : list ? *list : Json::array()) {
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
            return util::err("headers must be a list of [name, value] pairs");
        }
        const auto& name = pair[0].get_ref<const std::string&>();
        const auto& value = pair[1].get_ref<const std::string&>();
        if (!is_token(name)) return util::err("invalid header name: " + name);
        if (!is_header_value(value)) return util::err("invalid value for header " + name);
        const bool transport = std::any_of(kTransportHeaders.begin(), kTransportHeaders.end(),
                                           [&](std::string_view owned) { return same_header_name(name, owned); });
        // Headers are appended in the order given, and a name sent twice stays in the list twice.
        if (!transport) headers.emplace_back(name, value);
    }
    if (!has_header(headers, "user-agent")) headers.emplace_back("User-Agent", std::string(kDefaultUserAgent));
    return headers;
}

// A missing timeout stays an empty optional, so that a default can be chosen later, as Exchange
// does with its own limit.
util::Result<std::optional<std::chrono::milliseconds>> read_connect_timeout(const Json& config) {
    const Json* value = member(config, "connectTimeout");
    if (!value) return std::optional<std::chrono::milliseconds>();
    // A value that is not a number becomes -1 and fails the range check with the same message.
    // Anything below 1 is refused because the cast drops fractions: 0.5 would become 0 ms, while
    // 1500.7 becomes 1500.
    const double ms = value->is_number() ? value->get<double>() : -1;
    if (!std::isfinite(ms) || ms < 1 || ms > std::numeric_limits<std::int32_t>::max()) {
        return util::err("connectTimeout must be a positive number of milliseconds");
    }
    return std::optional(std::chrono::milliseconds(static_cast<std::int64_t>(ms)));
}

util::Result<unsigned> read_max_redirections(const Json& config) {
    const Json* value = member(config, "maxRedirections");
    if (!value) return 20u;
    constexpr auto most = std::numeric_limits<unsigned>::max();
    // JSON integers may be stored as unsigned or signed, so each is compared in its own type
    // before it is narrowed. 3 passes; -1 fails, and so does 3.0, which is stored as a
    // floating-point number.
    const bool valid = value->is_number_unsigned()
                           ? value->get<std::uint64_t>() <= most
                           : value->is_number_integer() && value->get<std::int64_t>() >= 0 &&
                                 value->get<std::int64_t>() <= std::int64_t{most};
    if (!valid) return util::err("maxRedirections must be a non-negative integer");
    return value->get<unsigned>();
}

}  // namespace

util::Result<FetchConfig> read_fetch_config(const Json& config, std::optional<std::string> body) {
    if (!config.is_object()) return util::err("request options must be an object");
    // Only the type of the url is checked here; its text is passed on as it came.
    const Json* url = member(config, "url");
    if (!url || !url->is_string()) return util::err("url must be a string");
    auto method = read_method(config);
    if (!method) return util::err(method.error());
    auto headers = read_headers(config);
    if (!headers) return util::err(headers.error());
    auto connect_timeout = read_connect_timeout(config);
    if (!connect_timeout) return util::err(connect_timeout.error());
    auto max_redirections = read_max_redirections(config);
    if (!max_redirections) return util::err(max_redirections.error());

    // An empty body on GET or HEAD is taken as no body and reset, while one with bytes is an
    // error. For other methods an empty body stays distinct from a missing one.
    if (*method == "GET" || *method == "HEAD") {
        if (body && !body->empty()) return util::err(*method + " requests cannot have a body");
        body.reset();
    }
    // The star on connect_timeout removes only the Result; the optional inside it is moved on,
    // empty or not.
    return FetchConfig{url->get<std::string>(), std::move(*method),          std::move(*headers),
                       std::move(body),         std::move(*connect_timeout), *max_redirections};
}

}  // namespace shell::http
