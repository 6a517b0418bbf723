#pragma once

#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "platform/tasks/task.h"

namespace pev::tasks {

// A task completed by hand, from any thread. Copies share one task. The Try forms return
// false when the task has ended already (a repeated set is harmless); the Set forms throw
// InvalidOperationException then. When the last copy goes without completing the task,
// code still awaiting it can never resume and is freed.
template <class T = void>
class TaskCompletionSource {
  public:
    TaskCompletionSource() : producer_(std::make_shared<detail::TaskProducer<T>>()) {}

    tasks::Task<T> Task() const { return tasks::Task<T>(producer_->state); }

    template <class U = T, class = std::enable_if_t<!std::is_void_v<U>>>
    bool TrySetResult(U value) const {
        return producer_->state->TrySetResult(std::move(value));
    }
    template <class U = T, class = std::enable_if_t<std::is_void_v<U>>>
    bool TrySetResult() const {
        return producer_->state->TrySetCompleted();
    }
    bool TrySetException(std::exception_ptr error) const {
        return producer_->state->TrySetException({std::move(error)});
    }
    bool TrySetException(std::vector<std::exception_ptr> errors) const {
        return producer_->state->TrySetException(std::move(errors));
    }
    bool TrySetCanceled(CancellationToken token = {}) const {
        return producer_->state->TrySetCanceled(std::move(token));
    }

    template <class U = T, class = std::enable_if_t<!std::is_void_v<U>>>
    void SetResult(U value) const {
        Check(TrySetResult(std::move(value)));
    }
    template <class U = T, class = std::enable_if_t<std::is_void_v<U>>>
    void SetResult() const {
        Check(TrySetResult());
    }
    void SetException(std::exception_ptr error) const { Check(TrySetException(std::move(error))); }
    void SetCanceled(CancellationToken token = {}) const {
        Check(TrySetCanceled(std::move(token)));
    }

  private:
    static void Check(bool done) {
        if (!done) {
            throw InvalidOperationException(
                "An attempt was made to transition a task to a final state when it had already "
                "completed.");
        }
    }

    std::shared_ptr<detail::TaskProducer<T>> producer_;
};

}  // namespace pev::tasks
