#pragma once

#include <exception>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/tasks/cancellation_token.h"
#include "platform/tasks/frame_task.h"
#include "platform/tasks/frame_tasks.h"

namespace pev {

namespace detail {

// Logs one failed task of a settled wait: a cancellation seen while the caller's token is
// cancelled reads as a time-out, anything else as a caught failure.
void LogSettledFailure(const std::exception_ptr& failure, const tasks::CancellationToken& token);
// A cancellation while the token is cancelled: the wait timed out rather than failed.
bool IsTimeOut(const std::exception_ptr& failure, const tasks::CancellationToken& token);

}  // namespace detail

// A wait for every task of a group that reports each outcome instead of failing: a failed
// task is one error line and one failed entry, never a failure of the wait.
class FrameTaskHelpers {
  public:
    static constexpr const char* kCaughtException = "Caught exception for task: {0}";
    static constexpr const char* kTimedOut = "Operation timed out for task: {0}";

    // One task's outcome; no failure means success.
    class Result {
      public:
        explicit Result(std::exception_ptr exception) : exception_(std::move(exception)) {}
        const std::exception_ptr& Exception() const { return exception_; }
        bool IsSuccess() const { return exception_ == nullptr; }

      private:
        std::exception_ptr exception_;
    };

    // Watches every task of `tasks` (walked once, in order, before the first is awaited) and
    // ends with one entry per task in input order. A task met after the token was cancelled
    // is reported as timed out at once and left running. Any range of frame tasks will do,
    // also a lazy one that starts each task as it is walked: a failure raised by the walk
    // itself fails the wait, and the tasks already watched run on.
    template <class Range>
    static tasks::FrameTask<std::vector<Result>> WhenAllSettled(
        Range&& tasks, tasks::CancellationToken token = {}) {
        std::vector<tasks::FrameTask<Result>> guards;
        try {
            for (auto&& task : tasks) {
                guards.push_back(WrapTaskResult(tasks::FrameTask<>(std::move(task)), token));
            }
        } catch (...) {
            return tasks::FrameTasks::FromException<std::vector<Result>>(std::current_exception());
        }
        return Collect(std::move(guards));
    }
    static tasks::FrameTask<std::vector<Result>> WhenAllSettled(
        std::vector<tasks::FrameTask<>> tasks, tasks::CancellationToken token = {}) {
        return WhenAllSettled<std::vector<tasks::FrameTask<>>&>(tasks, std::move(token));
    }

  private:
    static tasks::FrameTask<Result> WrapTaskResult(tasks::FrameTask<> task,
                                                   tasks::CancellationToken token);
    static tasks::FrameTask<std::vector<Result>> Collect(
        std::vector<tasks::FrameTask<Result>> guards);
};

// The same wait for tasks that deliver a value; a failed entry holds T's default value.
class FrameTaskHelpersGeneric {
  public:
    template <class T>
    class Result {
      public:
        Result(T value, std::exception_ptr exception)
            : value_(std::move(value)), exception_(std::move(exception)) {}
        const T& Value() const { return value_; }
        const std::exception_ptr& Exception() const { return exception_; }
        bool IsSuccess() const { return exception_ == nullptr; }

      private:
        T value_;
        std::exception_ptr exception_;
    };

    template <class T, class Range>
    static tasks::FrameTask<std::vector<Result<T>>> WhenAllSettled(
        Range&& tasks, tasks::CancellationToken token = {}) {
        std::vector<tasks::FrameTask<Result<T>>> guards;
        try {
            for (auto&& task : tasks) {
                guards.push_back(WrapTaskResult<T>(tasks::FrameTask<T>(std::move(task)), token));
            }
        } catch (...) {
            return tasks::FrameTasks::FromException<std::vector<Result<T>>>(
                std::current_exception());
        }
        return Collect<T>(std::move(guards));
    }
    template <class T>
    static tasks::FrameTask<std::vector<Result<T>>> WhenAllSettled(
        std::vector<tasks::FrameTask<T>> tasks, tasks::CancellationToken token = {}) {
        return WhenAllSettled<T, std::vector<tasks::FrameTask<T>>&>(tasks, std::move(token));
    }

  private:
    template <class T>
    static tasks::FrameTask<Result<T>> WrapTaskResult(tasks::FrameTask<T> task,
                                                      tasks::CancellationToken token) {
        static_assert(std::is_default_constructible_v<T>, "a failed entry holds T's default value");
        std::exception_ptr failure;
        T value{};
        try {
            token.ThrowIfCancellationRequested();
            value = co_await std::move(task);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            detail::LogSettledFailure(failure, token);
            co_return Result<T>(T{}, failure);
        }
        co_return Result<T>(std::move(value), nullptr);
    }

    template <class T>
    static tasks::FrameTask<std::vector<Result<T>>> Collect(
        std::vector<tasks::FrameTask<Result<T>>> guards) {
        std::vector<Result<T>> results;
        results.reserve(guards.size());
        for (std::size_t i = 0; i < guards.size(); ++i) {
            auto guard = std::move(guards[i]);
            Result<T> result = co_await std::move(guard);
            results.push_back(std::move(result));
        }
        co_return results;
    }
};

}  // namespace pev
