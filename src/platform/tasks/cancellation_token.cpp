/*
 * Implements cancellation that a source triggers and tokens observe, by polling or by callback.
 * Source and tokens share one CancellationState, which holds the flags, the callbacks and an
 * optional timer. Cancel sets the flag first and then runs the callbacks one by one without the
 * lock, so they may call back into the state. Linked sources are built on the same callbacks: each
 * parent token cancels the child through one.
 */
#include "platform/tasks/cancellation_token.h"

#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/tasks/aggregate_exception.h"
#include "platform/tasks/synchronization_context.h"
#include "platform/tasks/task_exceptions.h"
#include "platform/tasks/task_failures.h"
#include "platform/tasks/timer_queue.h"

namespace pev::tasks::detail {

// The two flags are atomic, so polling takes no lock; mutex_ guards the other members. Callbacks
// run with the lock released.
class CancellationState : public std::enable_shared_from_this<CancellationState> {
  public:
    ~CancellationState() { StopTimer(); }

    bool IsCanceled() const { return canceled_.load(std::memory_order_acquire); }
    bool IsDisposed() const { return disposed_.load(std::memory_order_acquire); }

    // 0 when the callback ran at once (already cancelled) or was not kept (disposed).
    std::uint64_t Register(std::function<void()> callback) {
        {
            std::lock_guard lock(mutex_);
            // Checked under the lock because Cancel sets the flag before it takes the lock to
            // drain the callbacks. A callback is thus either kept in time for the drain or run
            // here by its registrant.
            if (!IsCanceled()) {
                if (IsDisposed()) return 0;
                const auto id = nextId_++;
                callbacks_.emplace(id, std::move(callback));
                return id;
            }
        }
        callback();
        return 0;
    }

    // True only if the callback was removed before it began to run.
    bool Unregister(std::uint64_t id) {
        // Declared before the lock so that the callback, and whatever it owns, is destroyed after
        // the lock is released.
        std::function<void()> removed;
        std::unique_lock lock(mutex_);
        auto it = callbacks_.find(id);
        if (it != callbacks_.end()) {
            removed = std::move(it->second);
            callbacks_.erase(it);
            lock.unlock();
            return true;
        }
        // Running right now on another thread: wait so that the caller may free what the
        // callback uses. On the cancelling thread itself (unregistering from inside a
        // callback) waiting would deadlock.
        if (executingId_ == id && executingThread_ != std::this_thread::get_id()) {
            callbackDone_.wait(lock, [&] { return executingId_ != id; });
        }
        return false;
    }

    // Only the first call does the work; a later or nested one returns at once, even while
    // callbacks are still running.
    void Cancel() {
        if (canceled_.exchange(true, std::memory_order_acq_rel)) return;
        StopTimer();
        std::vector<std::exception_ptr> failures;
        std::unique_lock lock(mutex_);
        while (!callbacks_.empty()) {
            // Ids grow with each registration, so the last one is the newest: callbacks 1, 2 and 3
            // run as 3, 2, 1. The end is looked up afresh each time because the map may change
            // while the lock is released.
            auto last = std::prev(callbacks_.end());
            executingId_ = last->first;
            executingThread_ = std::this_thread::get_id();
            auto fn = std::move(last->second);
            callbacks_.erase(last);
            lock.unlock();
            try {
                fn();
            } catch (...) {
                // One failing callback does not stop the others; the errors are thrown together at
                // the end.
                failures.push_back(std::current_exception());
            }
            // Destroyed before the waiters are woken, since Unregister promises that what the
            // callback used may be freed. It also happens outside the lock, as a captured object's
            // destructor may call back in.
            fn = nullptr;
            lock.lock();
            // Ids start at 1, so 0 can mean that nothing is running.
            executingId_ = 0;
            callbackDone_.notify_all();
        }
        lock.unlock();
        if (!failures.empty()) throw AggregateException(std::move(failures));
    }

    void CancelAfter(std::chrono::milliseconds delay) {
        if (IsDisposed()) throw ObjectDisposedException("CancellationTokenSource");
        if (delay < std::chrono::milliseconds(-1)) {
            throw std::invalid_argument("CancelAfter: the delay must be -1 ms or more");
        }
        if (IsCanceled()) return;
        // A new delay replaces the old one: 5000 ms followed by 200 ms leaves only the second
        // timer. A delay of -1 ms stops the timer and sets none.
        StopTimer();
        if (delay == std::chrono::milliseconds(-1)) return;
        auto queue = TimerQueue::Current();
        // The timer holds the state weakly, so a pending timeout does not keep a forgotten source
        // alive.
        std::weak_ptr<CancellationState> weak = weak_from_this();
        auto context = SynchronizationContext::Current();
        const auto id = queue->Schedule(delay, [weak, context] {
            auto fire = [weak] {
                if (auto s = weak.lock()) {
                    try {
                        s->Cancel();
                    } catch (...) {
                        // No caller waits for a timer, so callback errors are logged here instead
                        // of thrown.
                        TaskFailures::LogException(std::current_exception());
                    }
                }
            };
            // Cancellation goes to the context that was current when the delay was set; without
            // one, or if it refuses the post, it runs right here.
            if (!context || !context->Post(fire)) fire();
        });
        std::lock_guard lock(mutex_);
        timerQueue_ = std::move(queue);
        timerId_ = id;
    }

    void Dispose() {
        if (disposed_.exchange(true, std::memory_order_acq_rel)) return;
        StopTimer();
        std::vector<CancellationTokenRegistration> links;
        std::map<std::uint64_t, std::function<void()>> callbacks;
        {
            std::lock_guard lock(mutex_);
            links.swap(links_);
            // Once cancelled, the callbacks stay, because Cancel may still be working through them
            // on another thread.
            if (!IsCanceled()) callbacks.swap(callbacks_);
        }
        // Released here, outside the lock: dropping a callback can free what it owned.
    }

    void AddLink(CancellationTokenRegistration link) {
        std::lock_guard lock(mutex_);
        links_.push_back(std::move(link));
    }

  private:
    void StopTimer() {
        std::shared_ptr<TimerQueue> queue;
        TimerId id = 0;
        {
            std::lock_guard lock(mutex_);
            // The timer is taken out under the lock but cancelled outside it, so mutex_ is not
            // held during a call into the queue.
            queue = std::move(timerQueue_);
            id = std::exchange(timerId_, 0);
        }
        if (queue && id != 0) queue->Cancel(id);
    }

    std::atomic<bool> canceled_{false};
    std::atomic<bool> disposed_{false};
    mutable std::mutex mutex_;
    std::condition_variable callbackDone_;
    std::map<std::uint64_t, std::function<void()>> callbacks_;
    std::uint64_t nextId_ = 1;
    std::uint64_t executingId_ = 0;
    std::thread::id executingThread_;
    std::shared_ptr<TimerQueue> timerQueue_;
    TimerId timerId_ = 0;
    std::vector<CancellationTokenRegistration> links_;
};

}  // namespace pev::tasks::detail

namespace pev::tasks {

// The source's id becomes 0, so only one object can unregister the callback.
CancellationTokenRegistration::CancellationTokenRegistration(
    CancellationTokenRegistration&& other) noexcept
    : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {}

CancellationTokenRegistration& CancellationTokenRegistration::operator=(
    CancellationTokenRegistration&& other) noexcept {
    if (this != &other) {
        Dispose();
        state_ = std::move(other.state_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

bool CancellationTokenRegistration::Unregister() {
    // Both fields are emptied first, so a second call finds id 0 and returns false. If the state
    // is already gone, the result is false as well.
    const auto id = std::exchange(id_, 0);
    auto state = std::exchange(state_, {}).lock();
    return state && id != 0 && state->Unregister(id);
}

CancellationToken::CancellationToken(bool canceled) {
    // A token made with false has no state and can never become cancelled.
    if (canceled) {
        state_ = std::make_shared<detail::CancellationState>();
        state_->Cancel();
    }
}

bool CancellationToken::IsCancellationRequested() const {
    return state_ && state_->IsCanceled();
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceledException(*this);
}

CancellationTokenRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!state_ || !callback) return {};
    const auto id = state_->Register(std::move(callback));
    // Id 0 means nothing was kept, so there is nothing to unregister and the result is empty.
    if (id == 0) return {};
    return CancellationTokenRegistration(state_, id);
}

CancellationTokenSource::CancellationTokenSource()
    : state_(std::make_shared<detail::CancellationState>()) {}

CancellationTokenSource::CancellationTokenSource(std::chrono::milliseconds delay)
    : CancellationTokenSource() {
    CancelAfter(delay);
}

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(
    const std::vector<CancellationToken>& tokens) {
    // If a parent is already cancelled, Register runs its callback at once and the new source is
    // returned cancelled.
    CancellationTokenSource linked;
    std::weak_ptr<detail::CancellationState> weak = linked.state_;
    for (const auto& token : tokens) {
        if (!token.CanBeCanceled()) continue;
        // The parent holds only a weak link, so a forgotten child is not kept alive by it.
        auto reg = token.Register([weak] {
            if (auto s = weak.lock()) s->Cancel();
        });
        // The child keeps the registrations, so its Dispose can let go of the parents.
        linked.state_->AddLink(std::move(reg));
    }
    return linked;
}

CancellationToken CancellationTokenSource::Token() const {
    return CancellationToken(state_);
}

bool CancellationTokenSource::IsCancellationRequested() const {
    return state_->IsCanceled();
}

void CancellationTokenSource::Cancel() {
    if (state_->IsDisposed()) throw ObjectDisposedException("CancellationTokenSource");
    state_->Cancel();
}

void CancellationTokenSource::CancelAfter(std::chrono::milliseconds delay) {
    state_->CancelAfter(delay);
}

void CancellationTokenSource::Dispose() {
    state_->Dispose();
}

bool CancellationTokenSource::IsDisposed() const {
    return state_->IsDisposed();
}

}  // namespace pev::tasks
