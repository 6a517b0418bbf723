#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>
#include <type_traits>
#include <utility>

#include "platform/tasks/cancellation_token.h"
#include "platform/tasks/coroutine_owner.h"
#include "platform/tasks/promise_core.h"
#include "platform/tasks/task.h"
#include "platform/tasks/task_exceptions.h"
#include "platform/tasks/work_item.h"

namespace pev::tasks {

enum class FrameTaskStatus : std::uint8_t { Pending, Succeeded, Faulted, Canceled };
std::string_view ToString(FrameTaskStatus status);

template <class T = void>
class FrameTask;

namespace detail {

// The state of a frame task: main thread only (the thread that created it), one waiter.
class FrameTaskStateBase {
  public:
    FrameTaskStateBase() : thread_(std::this_thread::get_id()) {}
    // A failure nobody awaited is reported (cancellations are not).
    virtual ~FrameTaskStateBase();
    FrameTaskStateBase(const FrameTaskStateBase&) = delete;
    FrameTaskStateBase& operator=(const FrameTaskStateBase&) = delete;

    FrameTaskStatus Status() const { return status_; }
    bool IsCompleted() const { return status_ != FrameTaskStatus::Pending; }
    std::thread::id ThreadId() const { return thread_; }
    bool OnOwnerThread() const { return std::this_thread::get_id() == thread_; }
    // Throws InvalidOperationException off the owner thread.
    void CheckThread() const;

    bool TrySetCompleted() {
        return Complete(FrameTaskStatus::Succeeded, [] {});
    }
    bool TrySetException(std::exception_ptr error);
    bool TrySetCanceled(CancellationToken token, std::exception_ptr error = nullptr);
    bool TrySetFromException(std::exception_ptr error);

    // The one await: a second one throws InvalidOperationException.
    void MarkAwaited();
    void SetContinuation(std::coroutine_handle<> handle);
    void SetCallback(WorkItem callback);
    // Nothing can complete the task any more: its waiter is freed unrun.
    void Abandon();

    void ThrowIfNotSucceeded();
    // The failure, or the cancellation's exception; null on success or while pending.
    std::exception_ptr Error() const { return error_; }
    void MarkObserved() { observed_ = true; }

  protected:
    template <class Store>
    bool Complete(FrameTaskStatus final, Store&& store) {
        if (IsCompleted()) return false;
        store();
        status_ = final;
        RunWaiter();
        return true;
    }

  private:
    void RunWaiter();

    FrameTaskStatus status_ = FrameTaskStatus::Pending;
    std::exception_ptr error_;
    CoroutineOwner coroutine_;
    WorkItem callback_;
    std::thread::id thread_;
    bool awaited_ = false;
    bool observed_ = false;
};

template <class T>
class FrameTaskState final : public FrameTaskStateBase {
  public:
    template <class U>
    bool TrySetResult(U&& value) {
        return Complete(FrameTaskStatus::Succeeded,
                        [&] { value_.emplace(std::forward<U>(value)); });
    }
    T TakeValue() {
        ThrowIfNotSucceeded();
        return std::move(*value_);
    }

  private:
    std::optional<T> value_;
};

template <class T>
using FrameStateFor = StateOf<T, FrameTaskState, FrameTaskStateBase>;

template <class T>
using FrameTaskProducer = StateProducer<FrameStateFor<T>>;

template <class T>
struct FrameTaskAwaiter {
    std::shared_ptr<FrameStateFor<T>> state;

    bool await_ready() {
        state->CheckThread();
        state->MarkAwaited();
        return state->IsCompleted();
    }
    void await_suspend(std::coroutine_handle<> handle) { state->SetContinuation(handle); }
    T await_resume() {
        if constexpr (std::is_void_v<T>) {
            state->ThrowIfNotSucceeded();
        } else {
            return state->TakeValue();
        }
    }
};

void PostToMainOrRun(std::thread::id owner, WorkItem work);

// Completes on the owner thread: a body that strayed onto another thread (by awaiting a
// standard task with ConfigureAwait(false)) hands its completion back to the main context.
struct CompleteOnOwner {
    template <class State, class Outcome>
    static void Complete(std::shared_ptr<State> state, Outcome outcome) {
        if (state->OnOwnerThread()) {
            outcome.CompleteInto(*state);
        } else {
            const auto owner = state->ThreadId();
            PostToMainOrRun(
                owner, WorkItem([state = std::move(state), outcome = std::move(outcome)]() mutable {
                    outcome.CompleteInto(*state);
                }));
        }
    }
};

template <class T>
using FrameTaskPromise = EagerPromise<T, FrameStateFor<T>, FrameTask<T>, CompleteOnOwner>;

}  // namespace detail

// The frame task: main thread only, driven by the frame loop, awaited once. A coroutine
// returning FrameTask<T> starts at once and runs up to its first suspension; awaiting a
// frame task resumes the awaiter right when it ends (inside the frame phase that ended it).
// It ends once: succeeded (with a value), faulted or cancelled. Move-only; awaiting it a
// second time (or after Forget, AsTask or a WhenAll/WhenAny took it) throws
// InvalidOperationException.
template <class T>
class [[nodiscard]] FrameTask {
  public:
    using promise_type = detail::FrameTaskPromise<T>;
    using State = detail::FrameStateFor<T>;

    FrameTask() = default;
    explicit FrameTask(std::shared_ptr<State> state) : state_(std::move(state)) {}
    FrameTask(FrameTask&&) noexcept = default;
    FrameTask& operator=(FrameTask&&) noexcept = default;
    FrameTask(const FrameTask&) = delete;
    FrameTask& operator=(const FrameTask&) = delete;

    bool valid() const noexcept { return state_ != nullptr; }
    FrameTaskStatus Status() const { return Checked().Status(); }
    bool IsCompleted() const { return Checked().IsCompleted(); }

    detail::FrameTaskAwaiter<T> operator co_await() const& { return {CheckedPtr()}; }
    detail::FrameTaskAwaiter<T> operator co_await() && { return {CheckedPtr()}; }

    // Lets the task run on unawaited; a failure is reported to TaskFailures (logged),
    // a cancellation is not.
    void Forget();
    // A standard task that ends as this one does (its awaiters resume on their contexts).
    Task<T> AsTask();

    // The target names U so that FrameTask<void> declares no conversion to itself.
    template <class U = T>
    operator FrameTask<std::enable_if_t<!std::is_void_v<U>>>() && {
        return FrameTask<void>(std::move(state_));
    }

    const std::shared_ptr<State>& StatePtr() const { return state_; }

  private:
    State& Checked() const { return *CheckedPtr(); }
    const std::shared_ptr<State>& CheckedPtr() const {
        if (!state_) throw InvalidOperationException("The frame task is empty.");
        return state_;
    }

    std::shared_ptr<State> state_;
};

namespace detail {

void ReportForgotten(FrameTaskStateBase& state);

template <class T>
Task<T> FrameTaskAsTask(FrameTask<T> task) {
    if constexpr (std::is_void_v<T>) {
        co_await std::move(task);
    } else {
        co_return co_await std::move(task);
    }
}

}  // namespace detail

template <class T>
void FrameTask<T>::Forget() {
    auto state = std::move(state_);
    if (!state) return;
    state->CheckThread();
    state->MarkAwaited();
    if (state->IsCompleted()) {
        detail::ReportForgotten(*state);
        return;
    }
    std::weak_ptr<State> weak = state;
    state->SetCallback([weak] {
        if (auto s = weak.lock()) detail::ReportForgotten(*s);
    });
}

template <class T>
Task<T> FrameTask<T>::AsTask() {
    return detail::FrameTaskAsTask<T>(std::move(*this));
}

// A frame task completed by hand, on the main thread. Copies share one task. The Try
// forms return false once it has ended (a repeated set is harmless).
template <class T = void>
class FrameTaskCompletionSource {
  public:
    FrameTaskCompletionSource() : producer_(std::make_shared<detail::FrameTaskProducer<T>>()) {}

    // Each call gives a handle to the same task; it may still be awaited only once.
    FrameTask<T> Task() const { return FrameTask<T>(producer_->state); }
    FrameTaskStatus Status() const { return producer_->state->Status(); }

    template <class U = T, class = std::enable_if_t<!std::is_void_v<U>>>
    bool TrySetResult(U value) const {
        producer_->state->CheckThread();
        return producer_->state->TrySetResult(std::move(value));
    }
    template <class U = T, class = std::enable_if_t<std::is_void_v<U>>>
    bool TrySetResult() const {
        producer_->state->CheckThread();
        return producer_->state->TrySetCompleted();
    }
    bool TrySetException(std::exception_ptr error) const {
        producer_->state->CheckThread();
        return producer_->state->TrySetException(std::move(error));
    }
    bool TrySetCanceled(CancellationToken token = {}) const {
        producer_->state->CheckThread();
        return producer_->state->TrySetCanceled(std::move(token));
    }

  private:
    std::shared_ptr<detail::FrameTaskProducer<T>> producer_;
};

}  // namespace pev::tasks
