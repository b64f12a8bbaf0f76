#pragma once

#include <charconv>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace fake_exchange {

// A member of a request, or the fallback when it is missing or of another type.
template <class Json>
std::string text_of(const Json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->template get<std::string>() : std::string();
}

// The exchange reads numbers sent as numeric text ("2.00", "47972") as numbers.
template <class Json>
std::optional<double> numeric(const Json& v) {
    if (v.is_number()) return v.template get<double>();
    if (!v.is_string()) return std::nullopt;
    const auto& text = v.template get_ref<const std::string&>();
    double out = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return out;
}

template <class Json>
double number_of(const Json& j, const char* key, double fallback = 0) {
    const auto it = j.find(key);
    if (it == j.end()) return fallback;
    return numeric(*it).value_or(fallback);
}

// A whole number, sent as a number or as its digits.
template <class Json>
std::optional<int64_t> integer_of(const Json& j, const char* key) {
    const auto it = j.find(key);
    if (it == j.end()) return std::nullopt;
    if (it->is_number_integer()) return it->template get<int64_t>();
    if (!it->is_string()) return std::nullopt;
    const auto& text = it->template get_ref<const std::string&>();
    int64_t out = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return out;
}

}  // namespace fake_exchange
