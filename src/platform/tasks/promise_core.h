#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/tasks/cancellation_token.h"
#include "platform/tasks/coroutine_owner.h"
#include "platform/tasks/work_item.h"

// What standard and frame tasks share: the coroutine promise, the producer that frees
// waiters, and how a failure is told apart from a cancellation. Each task kind keeps its
// own state (thread rules, waiters, final states) and says where its completion runs.
namespace pev::tasks::detail {

// A state holding a value for T, or the value-less base for void.
template <class T, template <class> class Valued, class Base>
using StateOf = std::conditional_t<std::is_void_v<T>, Base, Valued<T>>;

// Whoever will complete a task holds one; when the last holder goes without completing
// it, the task is abandoned so that its waiters are freed instead of leaked.
template <class State>
struct StateProducer {
    std::shared_ptr<State> state = std::make_shared<State>();
    StateProducer() = default;
    StateProducer(const StateProducer&) = delete;
    StateProducer& operator=(const StateProducer&) = delete;
    ~StateProducer() { state->Abandon(); }
};

// Ends `error` as a cancellation when it is an OperationCanceledException (with its token),
// else as a failure; returns what the chosen completion returned.
template <class Cancel, class Fault>
bool CompleteFromException(const std::exception_ptr& error, Cancel&& cancel, Fault&& fault) {
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException& canceled) {
        return cancel(canceled.CancellationToken(), error);
    } catch (...) {
        return fault(error);
    }
}

// Runs the one waiter of a completion: resumes the coroutine, else calls the callback
// (whose failure is logged, never thrown into the completing code).
void RunWaiter(CoroutineOwner& coroutine, WorkItem& callback);

// How a coroutine body ended: its failure, or its value.
template <class T>
struct BodyOutcome {
    std::exception_ptr error;
    std::optional<T> value;

    template <class State>
    void CompleteInto(State& state) {
        if (error) {
            state.TrySetFromException(error);
        } else {
            state.TrySetResult(std::move(*value));
        }
    }
};

template <>
struct BodyOutcome<void> {
    std::exception_ptr error;

    template <class State>
    void CompleteInto(State& state) {
        if (error) {
            state.TrySetFromException(error);
        } else {
            state.TrySetCompleted();
        }
    }
};

template <class T>
class ReturnSlot {
  public:
    void return_value(T value) { value_.emplace(std::move(value)); }

  protected:
    BodyOutcome<T> TakeOutcome(std::exception_ptr error) {
        return {std::move(error), std::move(value_)};
    }

  private:
    std::optional<T> value_;
};

template <>
class ReturnSlot<void> {
  public:
    void return_void() {}

  protected:
    BodyOutcome<void> TakeOutcome(std::exception_ptr error) { return {std::move(error)}; }
};

// The promise of an eager task coroutine: the body runs on the caller's thread up to its
// first real suspension. `Completer::Complete(state, outcome)` decides where the task is
// completed with the body's outcome.
template <class T, class State, class TaskType, class Completer>
class EagerPromise : public ReturnSlot<T> {
  public:
    EagerPromise() = default;
    // Destroyed before the body finished (nothing will ever resume it): abandon the task.
    ~EagerPromise() {
        if (state_) state_->Abandon();
    }

    TaskType get_return_object() { return TaskType(state_); }
    std::suspend_never initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        void await_suspend(std::coroutine_handle<EagerPromise> handle) noexcept {
            handle.promise().Finish(handle);
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error_ = std::current_exception(); }

  private:
    // The frame is freed before the waiters run, so the body's locals are gone by then.
    void Finish(std::coroutine_handle<EagerPromise> handle) noexcept {
        auto state = std::move(state_);
        auto outcome = this->TakeOutcome(std::move(error_));
        handle.destroy();
        Completer::Complete(std::move(state), std::move(outcome));
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
    std::exception_ptr error_;
};

}  // namespace pev::tasks::detail
