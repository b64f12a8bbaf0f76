#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace fake_exchange {

// A member of a request, or the fallback when it is missing or of another type.
template <class Json>
std::string text_of(const Json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->template get<std::string>() : std::string();
}

template <class Json>
double number_of(const Json& j, const char* key, double fallback = 0) {
    const auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->template get<double>() : fallback;
}

}  // namespace fake_exchange
