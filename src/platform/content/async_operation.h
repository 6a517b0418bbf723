#pragma once

#include <any>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/event.h"
#include "platform/content/async_operation_status.h"
#include "platform/net/http_client.h"
#include "platform/net/main_thread_post.h"

namespace pev::content {

// The shared state of one content operation. The work part may run on any thread and ends
// with Finish(); the completion (status, result, callbacks) always happens on the main
// thread: posted there, or at once inside WaitForCompletion(). Reads are for the main thread.
// Fakes and tests drive an operation by hand through the producer calls.
class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
  public:
    struct Outcome {
        AsyncOperationStatus status = AsyncOperationStatus::None;
        std::any result;
        std::exception_ptr error;

        static Outcome Success(std::any result = {}) {
            return {AsyncOperationStatus::Succeeded, std::move(result), nullptr};
        }
        static Outcome Failure(std::exception_ptr error) {
            return {AsyncOperationStatus::Failed, {}, std::move(error)};
        }
    };
    // Runs on the main thread between the work and the completion, and may change the outcome.
    using MainStage = std::function<Outcome(Outcome)>;

    static std::shared_ptr<AsyncOperation> Create(std::string debugName, net::MainThreadPost post);

    // Main thread.
    bool IsDone() const { return done_; }
    AsyncOperationStatus Status() const { return status_; }
    std::exception_ptr OperationException() const { return error_; }
    const std::any& Result() const { return result_; }
    // 0 to 1: the byte share of what had to be downloaded while running, 1 once done.
    float PercentComplete() const;
    DownloadStatus GetDownloadStatus() const;
    const std::string& DebugName() const { return debugName_; }
    bool IsReleased() const { return released_; }

    // Runs once on completion, on the main thread; when already complete it is posted there
    // (never run inside this call).
    [[nodiscard]] Subscription OnCompleted(std::function<void()> callback);
    // Blocks until the work has ended, then completes here.
    void WaitForCompletion();
    // Drops the operation's hold on its result (a loaded asset's reference). Safe to repeat.
    void Release();
    // Released right after the completion callbacks ran.
    void SetAutoRelease(bool autoRelease) { autoRelease_ = autoRelease; }

    // Producer side.
    net::TransferControl& Transfer() { return transfer_; }
    void SetTotalBytes(std::int64_t total) { totalBytes_ = total; }
    void SetMainStage(MainStage stage) { mainStage_ = std::move(stage); }
    // Main thread: what Release() undoes once the operation has completed.
    void SetOnRelease(std::function<void()> onRelease) { onRelease_ = std::move(onRelease); }
    // Any thread, once: the work has ended; the completion is posted to the main thread.
    void Finish(Outcome outcome);
    bool CancelRequested() const { return transfer_.cancel.load(); }
    void RequestCancel() { transfer_.cancel = true; }

  private:
    struct Slot {
        std::function<void()> fn;
        bool alive = true;
    };

    AsyncOperation(std::string debugName, net::MainThreadPost post);
    void Deliver();
    static void RunSlot(Slot& slot);

    std::string debugName_;
    net::MainThreadPost post_;
    net::TransferControl transfer_;
    std::atomic<std::int64_t> totalBytes_{0};
    MainStage mainStage_;
    std::function<void()> onRelease_;

    std::mutex mutex_;
    std::condition_variable finished_;
    bool workDone_ = false;
    Outcome pending_;

    bool done_ = false;
    bool released_ = false;
    bool releaseApplied_ = false;
    bool autoRelease_ = false;
    AsyncOperationStatus status_ = AsyncOperationStatus::None;
    std::any result_;
    std::exception_ptr error_;
    std::vector<std::shared_ptr<Slot>> slots_;
};

}  // namespace pev::content
