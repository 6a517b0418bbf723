#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <vector>

namespace pev::tasks {

namespace detail {
class CancellationState;
}

class CancellationToken;
class WeakCancellationToken;

// One callback on a token. Destroying or disposing the registration removes the callback;
// when the callback is running on another thread at that moment, removal waits for it to
// finish, so whatever the callback uses may be destroyed right after.
class [[nodiscard]] CancellationTokenRegistration {
  public:
    CancellationTokenRegistration() = default;
    CancellationTokenRegistration(std::weak_ptr<detail::CancellationState> state, std::uint64_t id)
        : state_(std::move(state)), id_(id) {}
    CancellationTokenRegistration(CancellationTokenRegistration&& other) noexcept;
    CancellationTokenRegistration& operator=(CancellationTokenRegistration&& other) noexcept;
    CancellationTokenRegistration(const CancellationTokenRegistration&) = delete;
    CancellationTokenRegistration& operator=(const CancellationTokenRegistration&) = delete;
    ~CancellationTokenRegistration() { Dispose(); }

    // True when the callback was removed before it ran.
    bool Unregister();
    void Dispose() { Unregister(); }
    // Leaves the callback registered for the token's whole life.
    void Release() {
        state_.reset();
        id_ = 0;
    }

  private:
    std::weak_ptr<detail::CancellationState> state_;
    std::uint64_t id_ = 0;
};

// A view of a source's cancellation. The default token can never be cancelled.
// Copies compare equal when they come from the same source.
class CancellationToken {
  public:
    CancellationToken() = default;
    // A token that is cancelled already (true) or can never be (false).
    explicit CancellationToken(bool canceled);
    static CancellationToken None() { return {}; }

    bool CanBeCanceled() const { return state_ != nullptr; }
    bool IsCancellationRequested() const;
    // Throws OperationCanceledException carrying this token.
    void ThrowIfCancellationRequested() const;

    // The callback runs on the thread that cancels, newest registration first; on a token
    // already cancelled it runs at once, here. A token that cannot be cancelled returns an
    // empty registration.
    CancellationTokenRegistration Register(std::function<void()> callback) const;

    friend bool operator==(const CancellationToken& a, const CancellationToken& b) {
        return a.state_ == b.state_;
    }

    // For a callback registered on this very token: capturing the token itself would keep
    // its source alive through its own callback list.
    WeakCancellationToken Weak() const;

  private:
    friend class CancellationTokenSource;
    friend class WeakCancellationToken;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state)
        : state_(std::move(state)) {}
    std::shared_ptr<detail::CancellationState> state_;
};

// A token that does not keep its source alive; Lock gives the token back (one that can
// never be cancelled once the source is gone).
class WeakCancellationToken {
  public:
    WeakCancellationToken() = default;
    CancellationToken Lock() const { return CancellationToken(state_.lock()); }

  private:
    friend class CancellationToken;
    explicit WeakCancellationToken(std::weak_ptr<detail::CancellationState> state)
        : state_(std::move(state)) {}
    std::weak_ptr<detail::CancellationState> state_;
};

inline WeakCancellationToken CancellationToken::Weak() const {
    return WeakCancellationToken(state_);
}

// The owner of a cancellation. Copies share one source. Once cancelled it stays cancelled.
class CancellationTokenSource {
  public:
    CancellationTokenSource();
    // Cancels itself after the delay (see CancelAfter).
    explicit CancellationTokenSource(std::chrono::milliseconds delay);

    // A source that is cancelled when any of the tokens is, or by its own Cancel.
    static CancellationTokenSource CreateLinkedTokenSource(
        const std::vector<CancellationToken>& tokens);
    static CancellationTokenSource CreateLinkedTokenSource(CancellationToken a,
                                                           CancellationToken b) {
        return CreateLinkedTokenSource(std::vector<CancellationToken>{a, b});
    }

    CancellationToken Token() const;
    bool IsCancellationRequested() const;

    // Runs the callbacks on this thread, newest first; a second call does nothing. When
    // callbacks throw, all still run and an AggregateException of their failures is thrown
    // afterwards. Throws ObjectDisposedException after Dispose.
    void Cancel();
    // Cancels once `delay` has passed on the current timer queue, replacing an earlier
    // delay; -1 ms stops the countdown. When a synchronization context is current here,
    // the cancel is posted to it, so that callbacks registered by main-thread code run on
    // the main thread; otherwise it runs on a worker thread.
    void CancelAfter(std::chrono::milliseconds delay);
    void CancelAfter(int millisecondsDelay) {
        CancelAfter(std::chrono::milliseconds(millisecondsDelay));
    }

    // Stops the countdown, removes the links to parent tokens and drops the callbacks.
    // The token keeps answering IsCancellationRequested.
    void Dispose();
    bool IsDisposed() const;

    friend bool operator==(const CancellationTokenSource& a, const CancellationTokenSource& b) {
        return a.state_ == b.state_;
    }

  private:
    std::shared_ptr<detail::CancellationState> state_;
};

// Raised by an operation that stopped because of a cancellation; carries the token.
class OperationCanceledException : public std::runtime_error {
  public:
    explicit OperationCanceledException(tasks::CancellationToken token = {})
        : OperationCanceledException("The operation was canceled.", std::move(token)) {}
    OperationCanceledException(const std::string& message, tasks::CancellationToken token)
        : std::runtime_error(message), token_(std::move(token)) {}
    const tasks::CancellationToken& CancellationToken() const { return token_; }

  private:
    tasks::CancellationToken token_;
};

// What awaiting a cancelled task raises when the cancellation came without an exception.
class TaskCanceledException : public OperationCanceledException {
  public:
    explicit TaskCanceledException(tasks::CancellationToken token = {})
        : OperationCanceledException("A task was canceled.", std::move(token)) {}
};

}  // namespace pev::tasks
