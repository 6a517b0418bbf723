/*
 * Finds the UTC offset for an instant or a wall time, from the system zone or from an installed
 * override. UtcOffsetAt wraps whichever source applies as one function of UTC ticks, which UTC
 * values query directly and other values query through OffsetForWallTime. The mutex guards only
 * the shared override pointer; the override function itself runs outside the lock.
 */
#include "platform/base/time_zone.h"

#include "platform/base/device_clock.h"

#include <algorithm>
#include <ctime>
#include <mutex>
#include <optional>
#include <utility>

namespace pev {

namespace {

std::mutex g_mutex;
std::shared_ptr<const TimeZone::OffsetFunction> g_override;

// The returned copy shares ownership, so the function stays alive for its caller even if the scope
// that installed it ends meanwhile.
std::shared_ptr<const TimeZone::OffsetFunction> CurrentOverride() {
    std::lock_guard lock(g_mutex);
    return g_override;
}

// The system zone (TZ or /etc/localtime, with its daylight-saving rules).
TimeSpan SystemOffsetAt(std::int64_t utcTicks) {
    static std::once_flag once;
    std::call_once(once, [] { tzset(); });
    std::time_t t = static_cast<std::time_t>(utcTicks / TimeSpan::TicksPerSecond -
                                             DateTime::UnixEpochTicks / TimeSpan::TicksPerSecond);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return TimeSpan::Zero;
    return TimeSpan(static_cast<std::int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond);
}

// Keeps the sampled instants within DateTime's limits when a wall time lies near either end.
std::int64_t Clamp(std::int64_t ticks) {
    return std::clamp(ticks, DateTime::MinTicks, DateTime::MaxTicks);
}

template <class F>
TimeSpan OffsetForWallTime(std::int64_t wallTicks, const F& offsetAtUtc) {
    // Every real offset lies within +/-14 h, so the UTC instants that could show this wall
    // time lie within that window; sampling its ends and middle finds both sides of a change.
    constexpr std::int64_t window = 14 * TimeSpan::TicksPerHour;
    auto at = [&](std::int64_t utc) { return offsetAtUtc(Clamp(utc)); };
    TimeSpan candidates[3] = {at(wallTicks - window), at(wallTicks), at(wallTicks + window)};
    std::optional<TimeSpan> best;
    // A candidate counts only if the instant it implies has that same offset. If clocks go back
    // from +2 to +1 at 01:00 UTC, wall time 02:30 fits both 00:30 UTC at +2 and 01:30 UTC at +1,
    // and +1 wins.
    for (TimeSpan o : candidates) {
        if (at(wallTicks - o.Ticks()) == o && (!best || o < *best)) best = o;
    }
    if (best) return *best;
    // Reached for a skipped wall time, where no candidate maps back to itself.
    return std::min({candidates[0], candidates[1], candidates[2]});
}

}  // namespace

TimeSpan TimeZone::CurrentUtcOffset() {
    return UtcOffsetAt(DeviceClock::UtcNow());
}

TimeSpan TimeZone::UtcOffsetAt(const DateTime& value) {
    // Read once, so all samples for one value use the same source.
    std::shared_ptr<const OffsetFunction> over = CurrentOverride();
    auto offsetAtUtc = [&](std::int64_t utcTicks) {
        if (over) return (*over)(DateTime(utcTicks, DateTimeKind::Utc));
        return SystemOffsetAt(utcTicks);
    };
    if (value.Kind() == DateTimeKind::Utc) return offsetAtUtc(value.Ticks());
    return OffsetForWallTime(value.Ticks(), offsetAtUtc);
}

TimeZoneOverrideScope::TimeZoneOverrideScope(TimeSpan fixedOffset)
    : TimeZoneOverrideScope(
          TimeZone::OffsetFunction([fixedOffset](const DateTime&) { return fixedOffset; })) {}

TimeZoneOverrideScope::TimeZoneOverrideScope(TimeZone::OffsetFunction offsetAtUtc) {
    auto next = std::make_shared<const TimeZone::OffsetFunction>(std::move(offsetAtUtc));
    std::lock_guard lock(g_mutex);
    previous_ = std::exchange(g_override, std::move(next));
}

TimeZoneOverrideScope::~TimeZoneOverrideScope() {
    std::lock_guard lock(g_mutex);
    // Reinstates what this scope replaced, which is right only if inner scopes have already ended.
    g_override = std::move(previous_);
}

}  // namespace pev
