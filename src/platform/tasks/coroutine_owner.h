#pragma once

#include <coroutine>
#include <utility>

namespace pev::tasks {

// Sole owner of a suspended coroutine. Whoever will resume a coroutine holds it through
// one of these, so a coroutine that can never be resumed (its loop or queue went away,
// the task it awaits can no longer complete) is destroyed rather than leaked.
class CoroutineOwner {
  public:
    CoroutineOwner() = default;
    explicit CoroutineOwner(std::coroutine_handle<> handle) : handle_(handle) {}
    CoroutineOwner(CoroutineOwner&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    CoroutineOwner& operator=(CoroutineOwner&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    CoroutineOwner(const CoroutineOwner&) = delete;
    CoroutineOwner& operator=(const CoroutineOwner&) = delete;
    ~CoroutineOwner() { Reset(); }

    explicit operator bool() const { return static_cast<bool>(handle_); }

    // Hands ownership back to the coroutine (it frees itself when it finishes).
    void Resume() {
        if (auto h = std::exchange(handle_, {})) h.resume();
    }
    // Gives up ownership without resuming (the coroutine resumes some other way).
    std::coroutine_handle<> Release() { return std::exchange(handle_, {}); }
    void Reset() {
        if (auto h = std::exchange(handle_, {})) h.destroy();
    }

  private:
    std::coroutine_handle<> handle_;
};

}  // namespace pev::tasks
