/*
 * Starts operations on worker threads and lets the caller cancel them or wait for their work.
 * NewOp creates and lists an operation, and Run then queues its work and finishes it with the
 * outcome. Two separate locks are used: mutex_ guards the list CancelAll walks, the one in
 * inFlight_ the count WaitForRunningWork sleeps on.
 */
#include "platform/content/operation_runner.h"

#include <exception>
#include <utility>

#include "platform/content/content_exceptions.h"
#include "platform/net/worker_threads.h"

namespace pev::content {

using Outcome = AsyncOperation::Outcome;

namespace {

constexpr const char* kShuttingDown = "The content system is shutting down.";

}  // namespace

std::shared_ptr<AsyncOperation> OperationRunner::NewOp(std::string name, bool autoRelease) {
    auto op = AsyncOperation::Create(std::move(name), post_);
    op->SetAutoRelease(autoRelease);
    std::lock_guard lock(mutex_);
    // The list holds weak pointers, so it keeps no operation alive; dead entries are swept at each
    // new one.
    std::erase_if(live_, [](const auto& w) { return w.expired(); });
    live_.push_back(op);
    return op;
}

void OperationRunner::Run(const std::shared_ptr<AsyncOperation>& op,
                          std::function<Outcome(AsyncOperation&)> work) {
    {
        // Counted before queueing, so a wait begun right after Run cannot see 0 while the job is
        // still queued.
        std::lock_guard lock(inFlight_->mutex);
        ++inFlight_->count;
    }
    // Ends the count when the work has finished, or when a stopping pool drops the job unrun.
    std::shared_ptr<void> ticket(nullptr, [inFlight = inFlight_](void*) {
        {
            // The ticket shares the counter, not the runner, so a job may end after the runner is
            // gone.
            std::lock_guard lock(inFlight->mutex);
            --inFlight->count;
        }
        inFlight->ended.notify_all();
    });
    const bool queued = net::WorkerThreads::Shared().Run(
        [op, work = std::move(work), ticket = std::move(ticket)]() mutable {
            Outcome outcome;
            try {
                // Cancelled while still queued: the work is never started.
                if (op->CancelRequested()) throw ContentException(kShuttingDown);
                outcome = work(*op);
            } catch (...) {
                outcome = Outcome::Failure(std::current_exception());
            }
            op->Finish(std::move(outcome));
            // The pool may keep the job object a while; the completion is posted now.
            ticket.reset();
        });
    if (!queued)
        op->Finish(Outcome::Failure(std::make_exception_ptr(ContentException(kShuttingDown))));
}

void OperationRunner::WaitForRunningWork() {
    std::unique_lock lock(inFlight_->mutex);
    inFlight_->ended.wait(lock, [&] { return inFlight_->count == 0; });
}

void OperationRunner::CancelAll() {
    std::lock_guard lock(mutex_);
    for (auto& w : live_) {
        if (auto op = w.lock()) op->RequestCancel();
    }
}

}  // namespace pev::content
