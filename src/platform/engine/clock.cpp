/*
 * Supplies the frame loop's time, either from the system's steady clock or from a counter moved by
 * hand, each paired with a timer queue that keeps the same time.
 */
#include "platform/engine/clock.h"

#include <chrono>
#include <cmath>

#include "platform/engine/debug.h"

namespace pev::engine {

double SteadyClock::Now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::shared_ptr<tasks::TimerQueue> SteadyClock::Timers() const {
    return tasks::TimerQueue::Steady();
}

ManualClock::ManualClock() : timers_(std::make_shared<tasks::ManualTimerQueue>()) {}

double ManualClock::Now() const {
    return now_.load();
}

void ManualClock::Advance(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) {
        Debug::LogErrorFormat("ManualClock: cannot advance by {} seconds", seconds);
        return;
    }
    // fetch_add returns the old value, so the step is added again. Timers get the rounded total
    // (1.5 s is 1500000000 ns), so rounding errors do not build up across steps.
    const double now = now_.fetch_add(seconds) + seconds;
    timers_->AdvanceTo(std::chrono::nanoseconds(std::llround(now * 1e9)));
}

}  // namespace pev::engine
