#pragma once

#include "platform/base/date_time.h"
#include "platform/base/time_span.h"

#include <optional>

namespace pev {

// The device's wall clock, read afresh on every call. The only place that reads the system
// clock; the game itself asks its clock contract, which falls back on this.
class DeviceClock {
  public:
    static DateTime UtcNow();  // kind Utc
    static DateTime Now();     // UtcNow in the device time zone, kind Local
    static DateTime Today();   // Now at midnight, kind Local
};

// Fakes the device clock while alive, for tests: either a fixed instant (which moves only
// when told to) or the real clock shifted by a skew. Scopes nest and end in reverse order.
class DeviceClockOverrideScope {
  public:
    // A local instant is converted to UTC; an unspecified one is taken as UTC.
    [[nodiscard]] static DeviceClockOverrideScope Fixed(const DateTime& instant);
    [[nodiscard]] static DeviceClockOverrideScope Skewed(TimeSpan skew);
    ~DeviceClockOverrideScope();
    DeviceClockOverrideScope(const DeviceClockOverrideScope&) = delete;
    DeviceClockOverrideScope& operator=(const DeviceClockOverrideScope&) = delete;

    // Switches this scope to a fixed instant / to the real clock plus a skew.
    void SetUtcNow(const DateTime& instant);
    void SetSkew(TimeSpan skew);
    // Moves a fixed instant, or adds to the skew.
    void Advance(TimeSpan span);

    struct State {
        bool fixed = false;
        std::int64_t fixedUtcTicks = 0;
        TimeSpan skew;
    };

  private:
    explicit DeviceClockOverrideScope(State state);
    std::optional<State> previous_;
};

}  // namespace pev
