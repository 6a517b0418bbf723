#pragma once

#include <atomic>
#include <chrono>
#include <coroutine>
#include <exception>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/tasks/cancellation_token.h"
#include "platform/tasks/synchronization_context.h"
#include "platform/tasks/task.h"
#include "platform/tasks/worker_pool.h"

namespace pev::tasks {

// Tasks that have ended already.
Task<> CompletedTask();

template <class T>
Task<std::decay_t<T>> FromResult(T&& value) {
    auto state = std::make_shared<detail::TaskState<std::decay_t<T>>>();
    state->TrySetResult(std::forward<T>(value));
    return Task<std::decay_t<T>>(std::move(state));
}

template <class T = void>
Task<T> FromException(std::exception_ptr error) {
    if (!error) throw std::invalid_argument("FromException needs a failure");
    auto state = std::make_shared<detail::StateFor<T>>();
    state->TrySetException({std::move(error)});
    return Task<T>(std::move(state));
}

// The token must be cancelled already.
template <class T = void>
Task<T> FromCanceled(CancellationToken token) {
    if (!token.IsCancellationRequested()) {
        throw std::invalid_argument("FromCanceled needs a token whose cancellation was requested");
    }
    auto state = std::make_shared<detail::StateFor<T>>();
    state->TrySetCanceled(std::move(token));
    return Task<T>(std::move(state));
}

// Ends after `delay` of real time on the current timer queue (the manual clock's in
// tests); cancelled, carrying the token, if the token fires first. 0 ends at once;
// -1 ms waits for the token only; anything less is refused with std::invalid_argument.
Task<> Delay(std::chrono::milliseconds delay, CancellationToken token = {});
inline Task<> Delay(int millisecondsDelay, CancellationToken token = {}) {
    return Delay(std::chrono::milliseconds(millisecondsDelay), std::move(token));
}

namespace detail {

template <class T>
using WhenAllResult = std::conditional_t<std::is_void_v<T>, void, std::vector<T>>;

template <class T>
struct WhenAllOp {
    TaskProducer<WhenAllResult<T>> producer;
    std::vector<Task<T>> tasks;
    std::atomic<std::size_t> remaining{0};

    void OneDone() {
        if (remaining.fetch_sub(1, std::memory_order_acq_rel) == 1) Finish();
    }
    void Finish() {
        std::vector<std::exception_ptr> errors;
        const Task<T>* canceled = nullptr;
        for (const auto& t : tasks) {
            auto& s = *t.StatePtr();
            if (s.Status() == TaskStatus::Faulted) {
                for (const auto& e : s.Exception()->InnerExceptions()) errors.push_back(e);
            } else if (s.Status() == TaskStatus::Canceled && canceled == nullptr) {
                canceled = &t;
            }
        }
        auto& result = *producer.state;
        if (!errors.empty()) {
            result.TrySetException(std::move(errors));
        } else if (canceled != nullptr) {
            result.TrySetCanceled(canceled->StatePtr()->CanceledToken());
        } else if constexpr (std::is_void_v<T>) {
            result.TrySetCompleted();
        } else {
            std::vector<T> values;
            values.reserve(tasks.size());
            for (const auto& t : tasks) values.push_back(t.StatePtr()->Value());
            result.TrySetResult(std::move(values));
        }
    }
};

template <class T>
struct WhenAnyOp {
    TaskProducer<Task<T>> producer;
};

}  // namespace detail

// Ends when every task has ended: faulted with the failures of all faulted tasks (in
// argument order) if any faulted, else cancelled if any was, else with the values in
// argument order. An empty list ends at once.
template <class T>
Task<detail::WhenAllResult<T>> WhenAll(std::vector<Task<T>> tasks) {
    for (const auto& t : tasks) {
        if (!t.valid()) throw std::invalid_argument("WhenAll was given an empty task");
    }
    if (tasks.empty()) {
        if constexpr (std::is_void_v<T>) {
            return CompletedTask();
        } else {
            return FromResult(std::vector<T>{});
        }
    }
    auto op = std::make_shared<detail::WhenAllOp<T>>();
    op->tasks = std::move(tasks);
    op->remaining = op->tasks.size();
    Task<detail::WhenAllResult<T>> result(op->producer.state);
    for (const auto& t : op->tasks) {
        auto c = detail::TaskContinuation::Callback([op] { op->OneDone(); });
        if (!t.StatePtr()->AddContinuation(c)) op->OneDone();
    }
    return result;
}

template <class... Ts>
Task<> WhenAll(const Task<Ts>&... tasks) {
    return WhenAll(std::vector<Task<>>{Task<>(tasks)...});
}

// Ends with the first task to end, whatever its outcome. When several have ended already,
// the first in argument order wins. Throws std::invalid_argument for an empty list.
template <class T>
Task<Task<T>> WhenAny(std::vector<Task<T>> tasks) {
    if (tasks.empty()) throw std::invalid_argument("WhenAny needs at least one task");
    for (const auto& t : tasks) {
        if (!t.valid()) throw std::invalid_argument("WhenAny was given an empty task");
    }
    for (const auto& t : tasks) {
        if (t.IsCompleted()) return FromResult(t);
    }
    auto op = std::make_shared<detail::WhenAnyOp<T>>();
    Task<Task<T>> result(op->producer.state);
    for (const auto& t : tasks) {
        auto c =
            detail::TaskContinuation::Callback([op, t] { op->producer.state->TrySetResult(t); });
        if (!t.StatePtr()->AddContinuation(c)) c.Run();
    }
    return result;
}

template <class... Ts>
Task<Task<>> WhenAny(const Task<Ts>&... tasks) {
    return WhenAny(std::vector<Task<>>{Task<>(tasks)...});
}

// `co_await Yield()` continues later on the same context: at the next drain on the main
// thread, on the worker pool where there is no context.
struct YieldAwaitable {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const;
    void await_resume() const noexcept {}
};
inline YieldAwaitable Yield() {
    return {};
}

// `co_await SwitchTo(context)` continues on that context (null: on the worker pool);
// no suspension when already there.
struct SwitchToAwaitable {
    std::shared_ptr<SynchronizationContext> context;
    bool await_ready() const noexcept;
    void await_suspend(std::coroutine_handle<> handle) const;
    void await_resume() const noexcept {}
};
inline SwitchToAwaitable SwitchTo(std::shared_ptr<SynchronizationContext> context) {
    return {std::move(context)};
}
inline SwitchToAwaitable SwitchToWorkerPool() {
    return {nullptr};
}

// Runs `fn` on the shared worker pool; the task ends with its value or failure. Awaiting
// it from the main thread resumes there.
template <class F>
auto Run(F fn) {
    using R = std::invoke_result_t<F&>;
    auto producer = std::make_shared<detail::TaskProducer<R>>();
    Task<R> result(producer->state);
    WorkerPool::Shared().Enqueue(WorkItem([producer, fn = std::move(fn)]() mutable {
        producer->state->SetRunning();
        producer->RunAndSet(fn);
    }));
    return result;
}

}  // namespace pev::tasks
