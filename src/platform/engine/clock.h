#pragma once

#include <atomic>
#include <memory>

#include "platform/tasks/timer_queue.h"

namespace pev::engine {

// The frame loop's source of real time. The game runs on the steady clock; tests use a
// manual clock that moves only when told to, and whose timer queue drives standard-task
// delays and cancel-after in step with it.
class Clock {
  public:
    virtual ~Clock() = default;
    // Seconds on a monotonic scale with an arbitrary origin.
    virtual double Now() const = 0;
    // The real-time timers that run in step with this clock.
    virtual std::shared_ptr<tasks::TimerQueue> Timers() const = 0;
    // A manual clock never sleeps to pace frames.
    virtual bool IsManual() const = 0;
};

class SteadyClock final : public Clock {
  public:
    double Now() const override;
    std::shared_ptr<tasks::TimerQueue> Timers() const override;
    bool IsManual() const override { return false; }
};

class ManualClock final : public Clock {
  public:
    ManualClock();

    double Now() const override;
    std::shared_ptr<tasks::TimerQueue> Timers() const override { return timers_; }
    bool IsManual() const override { return true; }

    // Moves time on and fires the timers that fall due, on the calling thread. A negative
    // or non-finite step is refused with a logged error.
    void Advance(double seconds);

  private:
    // Kept in seconds so that frame deltas come out as given; the timers follow in
    // nanoseconds rounded from it.
    std::atomic<double> now_{0};
    std::shared_ptr<tasks::ManualTimerQueue> timers_;
};

}  // namespace pev::engine
