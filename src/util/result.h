#pragma once

#include <string>
#include <utility>
#include <variant>

namespace util {

// The failure side of a Result: a plain text, as the web UI receives it.
struct Error {
    std::string text;
};

inline Error err(std::string text) { return Error{std::move(text)}; }

// A value or an error text. Nothing in the native core throws across a module boundary;
// every fallible call answers one of these.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const noexcept { return state_.index() == 0; }
    explicit operator bool() const noexcept { return ok(); }

    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    const std::string& error() const { return std::get<1>(state_).text; }

private:
    std::variant<T, Error> state_;
};

// Success without a value.
struct Unit {};

}  // namespace util
