#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/tasks/aggregate_exception.h"
#include "platform/tasks/cancellation_token.h"
#include "platform/tasks/coroutine_owner.h"
#include "platform/tasks/promise_core.h"
#include "platform/tasks/synchronization_context.h"
#include "platform/tasks/task_exceptions.h"
#include "platform/tasks/task_scheduler.h"
#include "platform/tasks/work_item.h"

namespace pev::tasks {

// Log texts print the final states by these names.
enum class TaskStatus : std::uint8_t {
    WaitingForActivation,
    Running,
    RanToCompletion,
    Canceled,
    Faulted
};
std::string_view ToString(TaskStatus status);

template <class T = void>
class Task;

namespace detail {

// Off on threads that must never run game or library user code inline (the steady timer
// thread): coroutines and ContinueWith callbacks that would continue there go to the
// worker pool instead.
void SetInlineContinuationsAllowed(bool allowed);
bool InlineContinuationsAllowed();

// One waiter of a task: a suspended coroutine, or a callback, and where it must run.
class TaskContinuation {
  public:
    TaskContinuation() = default;
    // Resumes the coroutine on `context` (posted there unless it is the completing thread's
    // own), or right where the task completes when `context` is null.
    static TaskContinuation Resume(std::coroutine_handle<> handle,
                                   std::shared_ptr<SynchronizationContext> context);
    // Runs the callback where the task completes, or queued to `scheduler`. `userCode`
    // callbacks are kept off threads that forbid inline continuations.
    static TaskContinuation Callback(WorkItem callback,
                                     std::shared_ptr<TaskScheduler> scheduler = nullptr,
                                     bool userCode = false);

    TaskContinuation(TaskContinuation&&) noexcept = default;
    TaskContinuation& operator=(TaskContinuation&&) noexcept = default;

    void Run();
    // Releases it unrun. A coroutine that awaits from another context is destroyed on that
    // context, since its locals belong to that thread.
    void Drop();
    std::coroutine_handle<> ReleaseCoroutine() { return coroutine_.Release(); }

  private:
    void RunHere();

    CoroutineOwner coroutine_;
    WorkItem callback_;
    std::shared_ptr<SynchronizationContext> context_;
    std::shared_ptr<TaskScheduler> scheduler_;
    bool userCode_ = false;
};

// The shared state of a standard task; thread-safe. A task ends once.
class TaskStateBase {
  public:
    TaskStateBase() = default;
    // A faulted task whose failure nobody read is reported as unobserved here.
    virtual ~TaskStateBase();
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;

    TaskStatus Status() const { return status_.load(std::memory_order_acquire); }
    bool IsCompleted() const {
        const auto s = Status();
        return s == TaskStatus::RanToCompletion || s == TaskStatus::Canceled ||
               s == TaskStatus::Faulted;
    }

    bool TrySetCompleted();
    bool TrySetException(std::vector<std::exception_ptr> errors);
    // `error` is what awaiting rethrows; a TaskCanceledException with the token when null.
    bool TrySetCanceled(CancellationToken token, std::exception_ptr error = nullptr);
    // An OperationCanceledException cancels the task (with its token); anything else faults it.
    bool TrySetFromException(std::exception_ptr error);
    void SetRunning();

    // False, leaving `continuation` untouched, when the task has already ended.
    bool AddContinuation(TaskContinuation& continuation);
    // Nothing can complete the task any more: its waiters are dropped (coroutines destroyed).
    void Abandon();

    // Rethrows the first failure, or the cancellation; throws InvalidOperationException
    // while the task is still running. Marks the failure observed.
    void ThrowIfNotRanToCompletion();
    // The failure of a faulted task (null otherwise); marks it observed.
    std::shared_ptr<const AggregateException> Exception();
    CancellationToken CanceledToken() const;
    void MarkObserved() { observed_.store(true, std::memory_order_relaxed); }

  protected:
    template <class Store>
    bool Complete(TaskStatus final, Store&& store) {
        std::vector<TaskContinuation> waiting;
        {
            std::lock_guard lock(mutex_);
            if (IsCompleted()) return false;
            store();
            status_.store(final, std::memory_order_release);
            waiting.swap(continuations_);
        }
        for (auto& c : waiting) c.Run();
        return true;
    }

  private:
    mutable std::mutex mutex_;
    std::atomic<TaskStatus> status_{TaskStatus::WaitingForActivation};
    std::shared_ptr<AggregateException> error_;
    std::exception_ptr cancelError_;
    CancellationToken cancelToken_;
    std::vector<TaskContinuation> continuations_;
    std::atomic<bool> observed_{false};
};

template <class T>
class TaskState final : public TaskStateBase {
  public:
    template <class U>
    bool TrySetResult(U&& value) {
        return Complete(TaskStatus::RanToCompletion,
                        [&] { value_.emplace(std::forward<U>(value)); });
    }
    const T& Value() {
        ThrowIfNotRanToCompletion();
        return *value_;
    }

  private:
    std::optional<T> value_;
};

template <class T>
using StateFor = StateOf<T, TaskState, TaskStateBase>;

template <class T>
struct TaskProducer : StateProducer<StateFor<T>> {
    template <class F, class... A>
    void RunAndSet(F& fn, A&&... args) noexcept {
        auto& state = this->state;
        try {
            if constexpr (std::is_void_v<T>) {
                std::invoke(fn, std::forward<A>(args)...);
                state->TrySetCompleted();
            } else {
                state->TrySetResult(std::invoke(fn, std::forward<A>(args)...));
            }
        } catch (...) {
            state->TrySetFromException(std::current_exception());
        }
    }
};

template <class T>
struct TaskAwaiter {
    std::shared_ptr<StateFor<T>> state;
    bool continueOnCapturedContext = true;

    bool await_ready() const noexcept { return state->IsCompleted(); }
    bool await_suspend(std::coroutine_handle<> handle) {
        auto c = TaskContinuation::Resume(
            handle, continueOnCapturedContext ? SynchronizationContext::Current() : nullptr);
        // Nothing of this awaiter may be touched once registered: another thread may
        // already be resuming the coroutine.
        if (state->AddContinuation(c)) return true;
        c.ReleaseCoroutine();
        return false;
    }
    T await_resume() {
        if constexpr (std::is_void_v<T>) {
            state->ThrowIfNotRanToCompletion();
        } else {
            return state->Value();
        }
    }
};

template <class T>
struct ConfiguredTaskAwaitable {
    std::shared_ptr<StateFor<T>> state;
    bool continueOnCapturedContext;
    TaskAwaiter<T> operator co_await() const { return {state, continueOnCapturedContext}; }
};

// A standard task completes right where its body ended.
struct CompleteWhereEnded {
    template <class State, class Outcome>
    static void Complete(std::shared_ptr<State> state, Outcome outcome) {
        outcome.CompleteInto(*state);
    }
};

template <class T>
using TaskPromise = EagerPromise<T, StateFor<T>, Task<T>, CompleteWhereEnded>;

}  // namespace detail

// The standard task. A coroutine returning Task<T> starts at once and runs synchronously
// up to its first suspension; the task ends once: ran to completion (with a value),
// faulted (an AggregateException of its failures) or cancelled. It may end on any thread.
// `co_await` resumes on the synchronization context that was current where the await
// began (the main thread's, in game code), or where the task ended when there was none or
// when awaited through ConfigureAwait(false). Copies share the task; awaiting it any
// number of times yields the same outcome.
template <class T>
class [[nodiscard]] Task {
  public:
    using promise_type = detail::TaskPromise<T>;
    using State = detail::StateFor<T>;

    Task() = default;
    explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}

    bool valid() const noexcept { return state_ != nullptr; }
    TaskStatus Status() const { return Get().Status(); }
    bool IsCompleted() const { return Get().IsCompleted(); }
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::RanToCompletion; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    // The failure of a faulted task, null otherwise. Reading it counts as observing it.
    std::shared_ptr<const AggregateException> Exception() const { return Get().Exception(); }

    // The value of a task that ran to completion; rethrows the failure or cancellation of one
    // that did not; InvalidOperationException while it runs (this never blocks).
    decltype(auto) GetResult() const {
        if constexpr (std::is_void_v<T>) {
            Get().ThrowIfNotRanToCompletion();
        } else {
            return Get().Value();
        }
    }

    // Blocks the calling thread until the task ends or the time-out passes. Never call it
    // on the main thread for a task that needs the main thread to end.
    bool Wait(std::chrono::milliseconds timeout) const;

    detail::TaskAwaiter<T> operator co_await() const { return {CheckedState(), true}; }
    // false: continue where the task ends instead of on the awaiting context.
    detail::ConfiguredTaskAwaitable<T> ConfigureAwait(bool continueOnCapturedContext) const {
        return {CheckedState(), continueOnCapturedContext};
    }

    // Runs `fn(task)` when this task ends, queued to `scheduler`, or right where this task
    // ends when none is given (on the worker pool when it ends on the timer thread); the
    // returned task ends with fn's outcome.
    template <class F>
    auto ContinueWith(F fn, std::shared_ptr<TaskScheduler> scheduler = nullptr) const;

    // Every task is also a task without a value.
    // The target names U so that Task<void> declares no conversion to itself.
    template <class U = T>
    operator Task<std::enable_if_t<!std::is_void_v<U>>>() const {
        return Task<void>(state_);
    }

    const std::shared_ptr<State>& StatePtr() const { return state_; }
    friend bool operator==(const Task& a, const Task& b) { return a.state_ == b.state_; }

  private:
    State& Get() const { return *CheckedState(); }
    const std::shared_ptr<State>& CheckedState() const {
        if (!state_) throw InvalidOperationException("The task is empty.");
        return state_;
    }

    std::shared_ptr<State> state_;
};

template <class T>
bool Task<T>::Wait(std::chrono::milliseconds timeout) const {
    if (IsCompleted()) return true;
    struct Signal {
        std::mutex mutex;
        std::condition_variable cv;
        bool done = false;
    };
    auto signal = std::make_shared<Signal>();
    auto c = detail::TaskContinuation::Callback([signal] {
        std::lock_guard lock(signal->mutex);
        signal->done = true;
        signal->cv.notify_all();
    });
    if (!Get().AddContinuation(c)) return true;
    std::unique_lock lock(signal->mutex);
    return signal->cv.wait_for(lock, timeout, [&] { return signal->done; });
}

template <class T>
template <class F>
auto Task<T>::ContinueWith(F fn, std::shared_ptr<TaskScheduler> scheduler) const {
    using R = std::invoke_result_t<F&, Task<T>>;
    auto producer = std::make_shared<detail::TaskProducer<R>>();
    Task<R> result(producer->state);
    auto c = detail::TaskContinuation::Callback(
        [producer, fn = std::move(fn), self = *this]() mutable { producer->RunAndSet(fn, self); },
        std::move(scheduler), true);
    if (!Get().AddContinuation(c)) c.Run();
    return result;
}

}  // namespace pev::tasks
