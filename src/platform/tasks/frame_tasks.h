#pragma once

#include <atomic>
#include <chrono>
#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/tasks/cancellation_token.h"
#include "platform/tasks/frame_phase.h"
#include "platform/tasks/frame_scheduler.h"
#include "platform/tasks/frame_task.h"
#include "platform/tasks/task.h"

namespace pev::tasks {

// Which clock a frame delay counts: scaled frame time (stops at time scale 0), unscaled
// frame time, or real time since start-up.
enum class DelayType : std::uint8_t { DeltaTime, UnscaledDeltaTime, Realtime };

// `co_await FrameTasks::Yield(phase)` continues at the next pump of that phase: later in
// this frame if the phase has not run yet, else in the next frame.
struct FrameYieldAwaitable {
    FramePhase phase;
    CancellationToken token;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const;
    // Throws OperationCanceledException when the token was cancelled meanwhile.
    void await_resume() const;
};

namespace detail {

template <class T>
using FrameWhenAllResult = std::conditional_t<std::is_void_v<T>, void, std::vector<T>>;
template <class T>
using FrameWhenAnyResult = std::conditional_t<std::is_void_v<T>, int, std::pair<int, T>>;

FrameScheduler& RequireScheduler();

template <class T>
struct FrameWhenAllOp {
    FrameTaskProducer<FrameWhenAllResult<T>> producer;
    std::vector<std::shared_ptr<FrameStateFor<T>>> states;
    std::size_t remaining = 0;

    void OneDone() {
        if (--remaining == 0) Finish();
    }
    void Finish() {
        std::exception_ptr failure;
        std::exception_ptr cancellation;
        for (auto& s : states) {
            s->MarkObserved();
            if (s->Status() == FrameTaskStatus::Faulted && !failure) failure = s->Error();
            if (s->Status() == FrameTaskStatus::Canceled && !cancellation)
                cancellation = s->Error();
        }
        auto& result = *producer.state;
        if (failure) {
            result.TrySetException(failure);
        } else if (cancellation) {
            result.TrySetFromException(cancellation);
        } else if constexpr (std::is_void_v<T>) {
            result.TrySetCompleted();
        } else {
            std::vector<T> values;
            values.reserve(states.size());
            for (auto& s : states) values.push_back(s->TakeValue());
            result.TrySetResult(std::move(values));
        }
    }
};

template <class T>
struct FrameWhenAnyOp {
    FrameTaskProducer<FrameWhenAnyResult<T>> producer;
    std::vector<std::shared_ptr<FrameStateFor<T>>> states;

    void Done(int index) {
        auto& s = *states[static_cast<std::size_t>(index)];
        s.MarkObserved();
        auto& result = *producer.state;
        if (result.IsCompleted()) return;  // a later finisher: its outcome is dropped
        if (s.Status() != FrameTaskStatus::Succeeded) {
            result.TrySetFromException(s.Error());
        } else if constexpr (std::is_void_v<T>) {
            result.TrySetResult(index);
        } else {
            result.TrySetResult(std::pair<int, T>(index, s.TakeValue()));
        }
    }
};

template <class T>
FrameTask<T> StandardTaskAsFrameTask(Task<T> task) {
    if constexpr (std::is_void_v<T>) {
        co_await task;
    } else {
        co_return co_await task;
    }
}

}  // namespace detail

// The frame-driven operations. Each needs the frame loop's scheduler on the calling
// thread (the main thread); without one it throws InvalidOperationException. A token is
// checked each time the operation's phase is pumped; when it is cancelled the task ends
// cancelled with an OperationCanceledException carrying the token (at once when it was
// cancelled before the call).
struct FrameTasks {
    static FrameTask<> CompletedTask();
    template <class T>
    static FrameTask<std::decay_t<T>> FromResult(T&& value) {
        auto state = std::make_shared<detail::FrameTaskState<std::decay_t<T>>>();
        state->TrySetResult(std::forward<T>(value));
        return FrameTask<std::decay_t<T>>(std::move(state));
    }
    template <class T = void>
    static FrameTask<T> FromException(std::exception_ptr error) {
        auto state = std::make_shared<detail::FrameStateFor<T>>();
        state->TrySetException(std::move(error));
        return FrameTask<T>(std::move(state));
    }
    template <class T = void>
    static FrameTask<T> FromCanceled(CancellationToken token = {}) {
        auto state = std::make_shared<detail::FrameStateFor<T>>();
        state->TrySetCanceled(std::move(token));
        return FrameTask<T>(std::move(state));
    }

    static FrameYieldAwaitable Yield(FramePhase phase = FramePhase::Update,
                                     CancellationToken token = {}) {
        return {phase, std::move(token)};
    }
    // Ends at the given phase of the next frame.
    static FrameTask<> NextFrame(FramePhase phase = FramePhase::Update,
                                 CancellationToken token = {});
    // Ends at the given phase of the frame `frames` after the current one; at once for 0
    // or less.
    static FrameTask<> DelayFrame(int frames, FramePhase phase = FramePhase::Update,
                                  CancellationToken token = {});
    // Counts the phase's deltas from the next frame on and ends once they reach the delay;
    // at once for 0 or less.
    static FrameTask<> Delay(int millisecondsDelay, DelayType type = DelayType::DeltaTime,
                             FramePhase phase = FramePhase::Update, CancellationToken token = {});
    static FrameTask<> DelaySeconds(double seconds, DelayType type = DelayType::DeltaTime,
                                    FramePhase phase = FramePhase::Update,
                                    CancellationToken token = {});
    template <class Rep, class Period>
    static FrameTask<> Delay(std::chrono::duration<Rep, Period> delay,
                             DelayType type = DelayType::DeltaTime,
                             FramePhase phase = FramePhase::Update, CancellationToken token = {}) {
        return DelaySeconds(std::chrono::duration<double>(delay).count(), type, phase,
                            std::move(token));
    }
    // The condition is tested at once and then at every pump of the phase; a condition that
    // throws faults the task.
    static FrameTask<> WaitUntil(std::function<bool()> condition,
                                 FramePhase phase = FramePhase::Update,
                                 CancellationToken token = {});
    static FrameTask<> WaitWhile(std::function<bool()> condition,
                                 FramePhase phase = FramePhase::Update,
                                 CancellationToken token = {});

    // Ends when all have ended: with the first failure in argument order if any failed,
    // else cancelled if any was, else with the values in argument order. Empty: at once.
    template <class T>
    static FrameTask<detail::FrameWhenAllResult<T>> WhenAll(std::vector<FrameTask<T>> tasks);
    template <class... Ts>
    static FrameTask<> WhenAll(FrameTask<Ts>&&... tasks) {
        std::vector<FrameTask<>> all;
        (all.push_back(FrameTask<>(std::move(tasks))), ...);
        return WhenAll(std::move(all));
    }
    // Ends with the first to end: its index (and value), or its failure. When several have
    // ended already the first in argument order wins; the others' outcomes are dropped.
    template <class T>
    static FrameTask<detail::FrameWhenAnyResult<T>> WhenAny(std::vector<FrameTask<T>> tasks);
    template <class... Ts>
    static FrameTask<int> WhenAny(FrameTask<Ts>&&... tasks) {
        std::vector<FrameTask<>> all;
        (all.push_back(FrameTask<>(std::move(tasks))), ...);
        return WhenAny(std::move(all));
    }

    // Cancels `source` once `seconds` of the given frame time have passed, counted at
    // each pump of the phase (so at time scale 0 a scaled time-out never fires). Stops
    // when the source is cancelled or disposed otherwise.
    static void CancelAfterSlim(CancellationTokenSource source, double seconds,
                                DelayType type = DelayType::DeltaTime,
                                FramePhase phase = FramePhase::Update);
    // A token of a new source that CancelAfterSlim cancels.
    static CancellationToken TimeoutToken(double seconds, DelayType type = DelayType::DeltaTime,
                                          FramePhase phase = FramePhase::Update);
};

// A frame task that ends as the standard task does; when the task ends on another thread
// the frame task ends at the next drain of the main context.
template <class T>
FrameTask<T> AsFrameTask(Task<T> task) {
    return detail::StandardTaskAsFrameTask<T>(std::move(task));
}

template <class T>
FrameTask<detail::FrameWhenAllResult<T>> FrameTasks::WhenAll(std::vector<FrameTask<T>> tasks) {
    auto op = std::make_shared<detail::FrameWhenAllOp<T>>();
    for (auto& t : tasks) {
        if (!t.valid()) throw std::invalid_argument("WhenAll was given an empty frame task");
        t.StatePtr()->CheckThread();
        t.StatePtr()->MarkAwaited();
        op->states.push_back(t.StatePtr());
    }
    FrameTask<detail::FrameWhenAllResult<T>> result(op->producer.state);
    op->remaining = op->states.size() + 1;  // +1 holds the finish until every task is hooked
    for (auto& s : op->states) {
        if (s->IsCompleted()) {
            op->OneDone();
        } else {
            s->SetCallback([op] { op->OneDone(); });
        }
    }
    op->OneDone();
    return result;
}

template <class T>
FrameTask<detail::FrameWhenAnyResult<T>> FrameTasks::WhenAny(std::vector<FrameTask<T>> tasks) {
    if (tasks.empty()) throw std::invalid_argument("WhenAny needs at least one frame task");
    auto op = std::make_shared<detail::FrameWhenAnyOp<T>>();
    for (auto& t : tasks) {
        if (!t.valid()) throw std::invalid_argument("WhenAny was given an empty frame task");
        t.StatePtr()->CheckThread();
        t.StatePtr()->MarkAwaited();
        op->states.push_back(t.StatePtr());
    }
    FrameTask<detail::FrameWhenAnyResult<T>> result(op->producer.state);
    for (std::size_t i = 0; i < op->states.size(); ++i) {
        const int index = static_cast<int>(i);
        if (op->states[i]->IsCompleted()) {
            op->Done(index);
        } else {
            op->states[i]->SetCallback([op, index] { op->Done(index); });
        }
    }
    return result;
}

}  // namespace pev::tasks
