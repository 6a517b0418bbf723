#pragma once

#include <cassert>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace pev {

// The error half of a Result: a text meant for the log line the caller writes.
struct Failure {
    std::string message;
};

inline Failure Fail(std::string message) {
    return Failure{std::move(message)};
}

// A value or the reason there is none. Lower layers report problems through it instead of
// logging or throwing; the caller decides what to log and which fallback to use.
template <class T>
class [[nodiscard]] Result {
    static_assert(!std::is_same_v<T, Failure>, "Result<Failure> is ambiguous");

  public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}  // NOLINT: implicit
    // Anything T can be made from (`Result<std::string> r = "text";`).
    template <class U>
    requires(std::is_constructible_v<T, U&&> && !std::is_same_v<std::remove_cvref_t<U>, T> &&
             !std::is_same_v<std::remove_cvref_t<U>, Failure> &&
             !std::is_same_v<std::remove_cvref_t<U>, Result>) Result(U&& value)  // NOLINT: implicit
        : state_(std::in_place_index<0>, std::forward<U>(value)) {}
    Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}  // NOLINT

    bool IsOk() const { return state_.index() == 0; }
    explicit operator bool() const { return IsOk(); }

    // Only valid when IsOk(); check first.
    T& Value() & { return *Get(); }
    const T& Value() const& { return *Get(); }
    T&& Value() && { return std::move(*Get()); }
    T* operator->() { return Get(); }
    const T* operator->() const { return Get(); }

    T ValueOr(T fallback) const& { return IsOk() ? std::get<0>(state_) : std::move(fallback); }
    T ValueOr(T fallback) && {
        return IsOk() ? std::move(std::get<0>(state_)) : std::move(fallback);
    }

    // Empty when the result holds a value.
    const std::string& Error() const {
        static const std::string kNone;
        return IsOk() ? kNone : std::get<1>(state_).message;
    }

  private:
    T* Get() {
        assert(IsOk() && "Result::Value() read on a failed result");
        return std::get_if<0>(&state_);
    }
    const T* Get() const {
        assert(IsOk() && "Result::Value() read on a failed result");
        return std::get_if<0>(&state_);
    }

    std::variant<T, Failure> state_;
};

// Success or the reason of the failure. A Result<U> converts to it, dropping the value, so a
// caller that only cares whether something worked can keep a Result<void>.
template <>
class [[nodiscard]] Result<void> {
  public:
    Result() = default;
    Result(Failure failure) : failed_(true), message_(std::move(failure.message)) {}  // NOLINT
    template <class U>
    Result(const Result<U>& other)  // NOLINT: implicit on purpose
        : failed_(!other.IsOk()), message_(other.Error()) {}

    bool IsOk() const { return !failed_; }
    explicit operator bool() const { return IsOk(); }
    const std::string& Error() const { return message_; }

  private:
    bool failed_ = false;
    std::string message_;
};

inline Result<void> Ok() {
    return {};
}

}  // namespace pev
