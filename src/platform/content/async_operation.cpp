/*
 * Carries one operation from the end of its work to its completion. Finish() parks the outcome
 * under the mutex and wakes waiters; Deliver(), reached from the posted call or from
 * WaitForCompletion(), takes it through the main stage, stores status, result and error, runs the
 * callbacks and then applies a release that is due. The mutex guards just pending_ and workDone_;
 * done_, slots_ and the release flags are used without it and so belong to the main thread.
 */
#include "platform/content/async_operation.h"

#include <algorithm>

#include "platform/content/content_exceptions.h"
#include "platform/engine/debug.h"

namespace pev::content {

std::shared_ptr<AsyncOperation> AsyncOperation::Create(std::string debugName,
                                                       net::MainThreadPost post) {
    return std::shared_ptr<AsyncOperation>(
        new AsyncOperation(std::move(debugName), std::move(post)));
}

AsyncOperation::AsyncOperation(std::string debugName, net::MainThreadPost post)
    : debugName_(std::move(debugName)), post_(std::move(post)) {}

// With 50 of 200 bytes in, this gives 0.25; with all 200 in but the operation not yet done, 0.99.
float AsyncOperation::PercentComplete() const {
    if (done_) return 1.0f;
    const auto total = totalBytes_.load();
    if (total <= 0) return 0.0f;
    // Never 1 before the end: unpacking and reading still follow the last byte.
    return std::min(
        0.99f, static_cast<float>(transfer_.downloadedBytes.load()) / static_cast<float>(total));
}

DownloadStatus AsyncOperation::GetDownloadStatus() const {
    DownloadStatus s;
    s.TotalBytes = totalBytes_.load();
    s.DownloadedBytes = std::min(transfer_.downloadedBytes.load(), s.TotalBytes);
    if (done_ && status_ == AsyncOperationStatus::Succeeded) s.DownloadedBytes = s.TotalBytes;
    s.IsDone = done_;
    return s;
}

Subscription AsyncOperation::OnCompleted(std::function<void()> callback) {
    // The list or the posted call owns the slot; the subscription holds it weakly and can switch
    // it off until it runs.
    auto slot = std::make_shared<Slot>(Slot{std::move(callback), true});
    std::weak_ptr<Slot> weak = slot;
    if (done_) {
        if (post_) post_([slot] { RunSlot(*slot); });
    } else {
        slots_.push_back(slot);
    }
    return Subscription([weak] {
        if (auto s = weak.lock()) s->alive = false;
    });
}

void AsyncOperation::RunSlot(Slot& slot) {
    if (!slot.alive) return;
    slot.alive = false;
    auto fn = std::move(slot.fn);
    try {
        if (fn) fn();
    } catch (...) {
        // A failing callback must not stop the others or the frame.
        engine::Debug::LogException(std::current_exception());
    }
}

void AsyncOperation::Finish(Outcome outcome) {
    {
        std::lock_guard lock(mutex_);
        // The first outcome stands; a later one is dropped.
        if (workDone_) return;
        pending_ = std::move(outcome);
        workDone_ = true;
    }
    finished_.notify_all();
    // The posted call keeps the operation alive until delivery, even if every handle is gone by
    // then.
    auto self = shared_from_this();
    if (post_) post_([self] { self->Deliver(); });
}

void AsyncOperation::WaitForCompletion() {
    if (done_) return;
    {
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [this] { return workDone_; });
    }
    // The call posted by Finish() may still arrive later; it finds done_ set and does nothing.
    Deliver();
}

void AsyncOperation::Deliver() {
    if (done_) return;
    Outcome outcome;
    {
        std::lock_guard lock(mutex_);
        outcome = std::move(pending_);
    }
    if (mainStage_) {
        try {
            outcome = mainStage_(std::move(outcome));
        } catch (...) {
            outcome = Outcome::Failure(std::current_exception());
        }
        mainStage_ = nullptr;
    }
    if (outcome.status == AsyncOperationStatus::Failed && !outcome.error) {
        outcome.error = std::make_exception_ptr(ContentException(debugName_ + " failed."));
    }
    status_ = outcome.status;
    result_ = std::move(outcome.result);
    error_ = outcome.error;
    done_ = true;
    // Moved out first, so a callback that calls Release() does not clear the list being walked.
    auto slots = std::move(slots_);
    slots_.clear();
    for (auto& s : slots) RunSlot(*s);
    if (autoRelease_ || released_) {
        // A Release() made before completion could not run the undo, because done_ was still
        // false; it runs now. If a callback has already released the operation, releaseApplied_
        // keeps the undo from running twice.
        released_ = false;  // let Release() run its undo once
        Release();
    }
}

void AsyncOperation::Release() {
    if (released_) return;
    released_ = true;
    for (auto& s : slots_) s->alive = false;
    slots_.clear();
    if (done_ && !releaseApplied_) {
        releaseApplied_ = true;
        if (auto undo = std::exchange(onRelease_, {})) undo();
        result_.reset();
    }
}

}  // namespace pev::content
