/*
 * Supplies the current time from the system clock, or from an override held in one process-wide
 * state that the mutex guards. UtcNow applies the override, and the local readings build on it.
 * Each scope saves the state it replaces and puts it back when destroyed, which is why scopes must
 * end in reverse order.
 */
#include "platform/base/device_clock.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <utility>

namespace pev {

namespace {

std::mutex g_mutex;
std::optional<DeviceClockOverrideScope::State> g_state;

std::int64_t SystemUtcTicks() {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    // Floor rounds toward the past for times before 1970 too.
    auto sinceEpoch =
        std::chrono::floor<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return sinceEpoch.count() + DateTime::UnixEpochTicks;
}

std::int64_t ToUtcTicks(const DateTime& instant) {
    return instant.Kind() == DateTimeKind::Local ? instant.ToUniversalTime().Ticks()
                                                 : instant.Ticks();
}

}  // namespace

DateTime DeviceClock::UtcNow() {
    std::optional<DeviceClockOverrideScope::State> state;
    {
        // Held just for the copy, so the rest works on one consistent snapshot.
        std::lock_guard lock(g_mutex);
        state = g_state;
    }
    std::int64_t ticks;
    if (state && state->fixed) {
        ticks = state->fixedUtcTicks;
    } else {
        ticks = SystemUtcTicks();
        if (state) {
            std::int64_t skewed;
            // On overflow the sum is unusable, so the sign of the skew picks the end of the range.
            ticks = __builtin_add_overflow(ticks, state->skew.Ticks(), &skewed)
                        ? (state->skew.Ticks() < 0 ? DateTime::MinTicks : DateTime::MaxTicks)
                        : skewed;
        }
    }
    // A large skew can leave the DateTime range without overflowing, and the constructor would
    // throw.
    return DateTime(std::clamp(ticks, DateTime::MinTicks, DateTime::MaxTicks), DateTimeKind::Utc);
}

DateTime DeviceClock::Now() {
    return UtcNow().ToLocalTime();
}

DateTime DeviceClock::Today() {
    // This is the local date: 23:30 UTC at +02:00 already gives the next day.
    return Now().Date();
}

DeviceClockOverrideScope DeviceClockOverrideScope::Fixed(const DateTime& instant) {
    return DeviceClockOverrideScope(State{true, ToUtcTicks(instant), TimeSpan::Zero});
}

DeviceClockOverrideScope DeviceClockOverrideScope::Skewed(TimeSpan skew) {
    return DeviceClockOverrideScope(State{false, 0, skew});
}

DeviceClockOverrideScope::DeviceClockOverrideScope(State state) {
    std::lock_guard lock(g_mutex);
    previous_ = std::exchange(g_state, state);
}

DeviceClockOverrideScope::~DeviceClockOverrideScope() {
    std::lock_guard lock(g_mutex);
    g_state = previous_;
}

void DeviceClockOverrideScope::SetUtcNow(const DateTime& instant) {
    std::int64_t ticks = ToUtcTicks(instant);
    std::lock_guard lock(g_mutex);
    // previous_ stays untouched, so the destructor still restores the outer state.
    g_state = State{true, ticks, TimeSpan::Zero};
}

void DeviceClockOverrideScope::SetSkew(TimeSpan skew) {
    std::lock_guard lock(g_mutex);
    g_state = State{false, 0, skew};
}

void DeviceClockOverrideScope::Advance(TimeSpan span) {
    std::lock_guard lock(g_mutex);
    if (!g_state) return;
    // A fixed 10:00 advanced by 90 minutes reads 11:30. Add throws before the assignment, so a
    // failed move leaves the instant unchanged.
    if (g_state->fixed)
        g_state->fixedUtcTicks = DateTime(g_state->fixedUtcTicks).Add(span).Ticks();
    else
        g_state->skew += span;
}

}  // namespace pev
