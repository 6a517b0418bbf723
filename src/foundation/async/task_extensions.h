#pragma once

#include <chrono>
#include <type_traits>
#include <vector>

#include "platform/base/time_span.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/routine.h"
#include "platform/tasks/cancellation_token.h"
#include "platform/tasks/task.h"
#include "platform/tasks/task_completion_source.h"
#include "platform/tasks/task_utilities.h"

namespace pev {

namespace detail {

// Races the task against the token. The waits continue where they end rather than on the
// caller's context; the caller's own await brings it back.
template <class T>
tasks::Task<T> WithCancellationInternal(tasks::Task<T> task,
                                        tasks::CancellationToken cancellationToken) {
    tasks::TaskCompletionSource<> source;
    auto registration = cancellationToken.Register([source] { source.TrySetResult(); });
    std::vector<tasks::Task<>> racers{tasks::Task<>(task), source.Task()};
    auto race = tasks::WhenAny(std::move(racers));
    auto first = co_await race.ConfigureAwait(false);
    if (!(first == tasks::Task<>(task))) {
        // The registration goes with the frame on the way out.
        throw tasks::OperationCanceledException(cancellationToken);
    }
    registration.Dispose();
    if constexpr (std::is_void_v<T>) {
        co_await task.ConfigureAwait(false);
    } else {
        co_return co_await task.ConfigureAwait(false);
    }
}

// Disposes the time-out source on every exit of the wrapper.
struct DisposeSourceOnExit {
    tasks::CancellationTokenSource source;
    ~DisposeSourceOnExit() { source.Dispose(); }
};

template <class T>
tasks::Task<T> WithCancellationInternal(tasks::Task<T> task, TimeSpan timeout) {
    DisposeSourceOnExit guard;
    guard.source.CancelAfter(
        std::chrono::milliseconds(static_cast<long long>(timeout.TotalMilliseconds())));
    auto bounded = WithCancellationInternal<T>(task, guard.source.Token());
    if constexpr (std::is_void_v<T>) {
        co_await bounded.ConfigureAwait(false);
    } else {
        co_return co_await bounded.ConfigureAwait(false);
    }
}

}  // namespace detail

// Helpers over standard tasks: starting one that nobody awaits, bounding a wait by a token or
// a time-out, and letting an engine routine wait for one.
class TaskExtensions {
  public:
    static constexpr const char* kFireAndForgetUnsuccessful =
        "Fire & Forget task was unsuccessful ({0}): {1}";

    // Returns at once and never hands a failure back. A task that ends faulted or cancelled
    // is logged as an error on the main thread, whether it ended before the call or later.
    static void FireAndForget(const tasks::Task<>& task);

    // The caller stops waiting when the token fires: the returned task then ends cancelled
    // with an OperationCanceledException carrying the token, while the given task runs on
    // unobserved. Otherwise it ends exactly as the given task. A token that can never fire,
    // or a task that has ended, gives back the task itself; a token that has fired already
    // gives a cancelled task at once.
    template <class T>
    static tasks::Task<T> WithCancellation(const tasks::Task<T>& task,
                                           tasks::CancellationToken cancellationToken) {
        if (!cancellationToken.CanBeCanceled() || task.IsCompleted()) return task;
        if (cancellationToken.IsCancellationRequested())
            return tasks::FromCanceled<T>(cancellationToken);
        return detail::WithCancellationInternal<T>(task, std::move(cancellationToken));
    }

    // As above with a source that cancels itself after `timeout` of real time. A time-out
    // reads as a cancellation; nothing is logged. A task that has ended is returned as is.
    template <class T>
    static tasks::Task<T> WithCancellation(const tasks::Task<T>& task, TimeSpan timeout) {
        if (task.IsCompleted()) return task;
        return detail::WithCancellationInternal<T>(task, timeout);
    }

    // Starts on `behaviour` a routine that ends once the task has ended, however it ended,
    // checking at once and then every frame; returns its handle for other routines to wait on.
    // A behaviour that cannot run routines is logged and gets an empty handle.
    static engine::Coroutine ToCoroutine(const tasks::Task<>& task, engine::Behaviour& behaviour);
};

}  // namespace pev
