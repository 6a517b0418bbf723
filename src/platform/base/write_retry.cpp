/*
 * Keeps the state behind paced write tries: Failed() starts or lengthens the pause and sets the
 * time from which Due() answers true again, and Succeeded() ends the run. Time comes from Now(),
 * which tests can replace.
 */
#include "platform/base/write_retry.h"

#include <algorithm>
#include <utility>

namespace pev {
namespace {
std::function<WriteRetry::Clock::time_point()>& TestClock() {
    static std::function<WriteRetry::Clock::time_point()> now;
    return now;
}
}  // namespace

WriteRetry::Clock::time_point WriteRetry::Now() {
    return TestClock() ? TestClock()() : Clock::now();
}

void WriteRetry::SetClockForTests(std::function<Clock::time_point()> now) {
    TestClock() = std::move(now);
}

bool WriteRetry::Due() const {
    return !failing_ || Now() >= nextTry_;
}

bool WriteRetry::Failed() {
    const bool first = !failing_;
    if (first) {
        failing_ = true;
        pause_ = kFirstPause;
    } else {
        // The pauses run 1, 2, 4, 8, 16, 32 seconds; the next doubling, 64, is cut to 60.
        pause_ = std::min<Clock::duration>(pause_ * 2, kLongestPause);
    }
    nextTry_ = Now() + pause_;
    return first;
}

bool WriteRetry::Succeeded() {
    const bool recovered = failing_;
    failing_ = false;
    pause_ = kFirstPause;
    return recovered;
}

}  // namespace pev
