#pragma once

#include <any>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/base/event.h"
#include "platform/content/async_operation.h"
#include "platform/content/content_exceptions.h"
#include "platform/tasks/task.h"
#include "platform/tasks/task_completion_source.h"

namespace pev::content {

template <class T = void>
class AsyncOperationHandle;

// A handle of a content operation, untyped. Copies share the operation; once any copy is
// released, every copy reads as invalid. An invalid (default or released) handle answers
// None / not done / 0 and ignores waits.
template <>
class AsyncOperationHandle<void> {
  public:
    AsyncOperationHandle() = default;
    explicit AsyncOperationHandle(std::shared_ptr<AsyncOperation> op) : op_(std::move(op)) {}

    bool IsValid() const { return op_ && !op_->IsReleased(); }
    bool IsDone() const { return IsValid() && op_->IsDone(); }
    AsyncOperationStatus Status() const {
        return IsValid() ? op_->Status() : AsyncOperationStatus::None;
    }
    float PercentComplete() const { return IsValid() ? op_->PercentComplete() : 0.0f; }
    DownloadStatus GetDownloadStatus() const {
        return IsValid() ? op_->GetDownloadStatus() : DownloadStatus{};
    }
    std::exception_ptr OperationException() const {
        return IsValid() ? op_->OperationException() : nullptr;
    }
    std::string DebugName() const { return op_ ? op_->DebugName() : std::string("InvalidHandle"); }
    const std::any& ResultAny() const {
        static const std::any none;
        return IsValid() ? op_->Result() : none;
    }

    // Runs once on completion, on the main thread (posted when already complete).
    [[nodiscard]] Subscription Completed(
        std::function<void(AsyncOperationHandle<>)> callback) const {
        if (!IsValid()) return {};
        std::weak_ptr<AsyncOperation> weak = op_;
        return op_->OnCompleted([weak, callback = std::move(callback)] {
            if (auto op = weak.lock()) callback(AsyncOperationHandle<>(op));
        });
    }

    // Blocks the main thread until the operation is complete (the result is then ready).
    void WaitForCompletion() const {
        if (IsValid()) op_->WaitForCompletion();
    }

    // Releases the operation and what it holds. Releasing an invalid handle logs an error.
    void Release() const;

    // Completes with the operation; faults with the operation exception when it failed.
    tasks::Task<> Task() const {
        tasks::TaskCompletionSource<> tcs;
        if (!IsValid()) {
            tcs.TrySetException(
                std::make_exception_ptr(ContentException("The handle is not valid.")));
            return tcs.Task();
        }
        op_->OnCompleted([tcs, op = std::weak_ptr<AsyncOperation>(op_)] {
               auto o = op.lock();
               if (o && o->Status() == AsyncOperationStatus::Succeeded) {
                   tcs.TrySetResult();
               } else {
                   tcs.TrySetException(o ? o->OperationException()
                                         : std::make_exception_ptr(ContentException("Released.")));
               }
           })
            .Release();
        return tcs.Task();
    }
    auto operator co_await() const { return Task().operator co_await(); }

    const std::shared_ptr<AsyncOperation>& Operation() const { return op_; }
    friend bool operator==(const AsyncOperationHandle& a, const AsyncOperationHandle& b) {
        return a.op_ == b.op_;
    }

  protected:
    std::shared_ptr<AsyncOperation> op_;
};

// A typed handle: Result() is the operation's value (a std::shared_ptr to the asset for
// loads), or a default T while running, after a failure and once released.
template <class T>
class AsyncOperationHandle : public AsyncOperationHandle<void> {
  public:
    AsyncOperationHandle() = default;
    explicit AsyncOperationHandle(std::shared_ptr<AsyncOperation> op)
        : AsyncOperationHandle<void>(std::move(op)) {}

    T Result() const {
        if (const T* v = std::any_cast<T>(&ResultAny())) return *v;
        return T{};
    }

    [[nodiscard]] Subscription Completed(
        std::function<void(AsyncOperationHandle<T>)> callback) const {
        if (!IsValid()) return {};
        std::weak_ptr<AsyncOperation> weak = op_;
        return op_->OnCompleted([weak, callback = std::move(callback)] {
            if (auto op = weak.lock()) callback(AsyncOperationHandle<T>(op));
        });
    }

    // Blocks the main thread until complete and returns the result.
    T WaitForCompletion() const {
        AsyncOperationHandle<void>::WaitForCompletion();
        return Result();
    }

    tasks::Task<T> Task() const {
        tasks::TaskCompletionSource<T> tcs;
        if (!IsValid()) {
            tcs.TrySetException(
                std::make_exception_ptr(ContentException("The handle is not valid.")));
            return tcs.Task();
        }
        op_->OnCompleted([tcs, op = std::weak_ptr<AsyncOperation>(op_)] {
               auto o = op.lock();
               if (o && o->Status() == AsyncOperationStatus::Succeeded) {
                   const T* v = std::any_cast<T>(&o->Result());
                   tcs.TrySetResult(v ? *v : T{});
               } else {
                   tcs.TrySetException(o ? o->OperationException()
                                         : std::make_exception_ptr(ContentException("Released.")));
               }
           })
            .Release();
        return tcs.Task();
    }
    auto operator co_await() const { return Task().operator co_await(); }
};

}  // namespace pev::content
