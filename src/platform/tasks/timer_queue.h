#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>

#include "platform/tasks/work_item.h"

namespace pev::tasks {

using TimerId = std::uint64_t;

// Real-time deadlines for standard-task delays and cancel-after. The game uses the steady
// queue; tests swap in a manual one that only moves when told to, so real-time waits
// become deterministic.
class TimerQueue {
  public:
    virtual ~TimerQueue() = default;

    // Monotonic time of this queue.
    virtual std::chrono::nanoseconds Now() const = 0;
    // Runs `fn` once `dueIn` has passed (never inline, even when already due). Returns an
    // id, never 0.
    virtual TimerId Schedule(std::chrono::nanoseconds dueIn, WorkItem fn) = 0;
    // Removes a timer that has not fired; false when it fired already or is unknown.
    virtual bool Cancel(TimerId id) = 0;

    // The queue that delays and cancel-after use (the frame loop installs its clock's).
    static std::shared_ptr<TimerQueue> Current();
    // Null restores the steady queue.
    static void SetCurrent(std::shared_ptr<TimerQueue> queue);
    static std::shared_ptr<TimerQueue> Steady();
};

// The steady clock. Callbacks run on the queue's own thread and must be short; task
// continuations that would run inline there are sent to the worker pool instead.
class SteadyTimerQueue final : public TimerQueue {
  public:
    SteadyTimerQueue();
    // Pending timers are dropped unrun.
    ~SteadyTimerQueue() override;

    std::chrono::nanoseconds Now() const override;
    TimerId Schedule(std::chrono::nanoseconds dueIn, WorkItem fn) override;
    bool Cancel(TimerId id) override;

  private:
    void ThreadMain();

    using Key = std::pair<std::chrono::nanoseconds, TimerId>;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::map<Key, WorkItem> timers_;
    std::unordered_map<TimerId, std::chrono::nanoseconds> due_;
    TimerId nextId_ = 1;
    bool stopping_ = false;
    std::thread thread_;
};

// Time stands still until Advance; due timers then fire on the advancing thread, in
// deadline order (ties in scheduling order), including timers scheduled by the callbacks
// themselves that fall due within the same advance.
class ManualTimerQueue final : public TimerQueue {
  public:
    ManualTimerQueue() = default;
    ~ManualTimerQueue() override;

    std::chrono::nanoseconds Now() const override;
    TimerId Schedule(std::chrono::nanoseconds dueIn, WorkItem fn) override;
    bool Cancel(TimerId id) override;

    void Advance(std::chrono::nanoseconds by);
    // Moves to an absolute time; never backwards.
    void AdvanceTo(std::chrono::nanoseconds target);
    std::size_t PendingCount() const;

  private:
    using Key = std::pair<std::chrono::nanoseconds, TimerId>;
    mutable std::mutex mutex_;
    std::chrono::nanoseconds now_{0};
    std::map<Key, WorkItem> timers_;
    std::unordered_map<TimerId, std::chrono::nanoseconds> due_;
    TimerId nextId_ = 1;
};

}  // namespace pev::tasks
