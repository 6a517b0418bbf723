/*
 * Holds the shared default clock at a chosen Unix time for a test, remembering the seconds so that
 * the time can be moved on by hand. The mock sits on the process-wide instance, so other users of
 * that instance see it too.
 */
#pragma once

#include <cstdint>

#include "foundation/time/default_date_time_now_provider.h"
#include "foundation/time/unix_time.h"
#include "platform/base/date_time.h"
#include "platform/base/time_span.h"

namespace pev::test {

// Freezes the default clock (which the consumables read) at a known instant for the life of
// the scope.
class MockedNowScope {
  public:
    explicit MockedNowScope(std::int64_t unixSeconds = kDefaultNow) { SetSeconds(unixSeconds); }
    // Clears the mock instead of restoring an earlier one, so the end of an inner scope also ends
    // the freeze of an outer one.
    ~MockedNowScope() { DefaultDateTimeNowProvider::Instance()->SetMockUtcNow(std::nullopt); }
    MockedNowScope(const MockedNowScope&) = delete;
    MockedNowScope& operator=(const MockedNowScope&) = delete;

    // 2024-01-01 00:00:00 UTC.
    static constexpr std::int64_t kDefaultNow = 1'704'067'200;

    void SetSeconds(std::int64_t unixSeconds) {
        seconds_ = unixSeconds;
        DefaultDateTimeNowProvider::Instance()->SetMockUtcNow(
            DateTimeSerializer::Timestamp::FromUnixTimeSecondsUtc(unixSeconds));
    }
    // Counts from the last time set here, not from a running clock: 86,400 from the default gives
    // 1,704,153,600. A negative value moves back.
    void AdvanceSeconds(std::int64_t seconds) { SetSeconds(seconds_ + seconds); }
    std::int64_t Seconds() const { return seconds_; }

  private:
    std::int64_t seconds_ = 0;
};

}  // namespace pev::test
