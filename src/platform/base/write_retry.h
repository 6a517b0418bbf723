#pragma once

#include <chrono>
#include <functional>

namespace pev {

// Paces a write that keeps failing (a full disk, a read-only folder): the data stays dirty
// with its owner, the failure is told once, the next tries come after a pause that starts
// at a second and doubles up to a minute, and the first write that works is told once more.
class WriteRetry {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration kFirstPause = std::chrono::seconds(1);
    static constexpr Clock::duration kLongestPause = std::chrono::minutes(1);

    // Whether a write may be tried now: always, unless failures are being waited out.
    bool Due() const;
    // Records a failed write. True for the first failure after writes worked: the one to log.
    bool Failed();
    // Records a write that worked. True when it ends a run of failures: log the recovery.
    bool Succeeded();
    bool Failing() const { return failing_; }

    // Tests move time by hand; an empty function restores the steady clock.
    static void SetClockForTests(std::function<Clock::time_point()> now);

  private:
    static Clock::time_point Now();
    bool failing_ = false;
    Clock::duration pause_ = kFirstPause;
    Clock::time_point nextTry_{};
};

}  // namespace pev
