/*
 * Turns a duration into countdown or reward text. Counts of seconds for the countdowns first
 * become a TimeSpan, limited to what its ticks can hold, and the layout then depends on the
 * largest unit reached. Unit letters are looked up on each call, while clock layouts use none.
 */
#include "foundation/date/timer_formatter.h"

#include "foundation/localization/get_translation_from_localized_texts.h"
#include "platform/base/composite_format.h"

namespace pev {

namespace {

TimeSpan SpanOfSeconds(std::int64_t seconds) {
    constexpr std::int64_t kMaxSeconds = INT64_MAX / TimeSpan::TicksPerSecond;
    if (seconds < 0) return TimeSpan::Zero;
    // Limits the count before the multiplication below, which would otherwise overflow the signed
    // 64-bit ticks.
    if (seconds > kMaxSeconds) seconds = kMaxSeconds;
    return TimeSpan::FromTicks(seconds * TimeSpan::TicksPerSecond);
}

TimeSpan NotNegative(TimeSpan span) {
    return span < TimeSpan::Zero ? TimeSpan::Zero : span;
}

std::string Unit(const char* key) {
    return GetTranslationFromLocalizedTexts::GetLocalizedText(key);
}

}  // namespace

std::string TimerFormatter::GetFormattedTimerString(std::int64_t seconds) {
    return GetFormattedTimerString(SpanOfSeconds(seconds));
}

std::string TimerFormatter::GetFormattedTimerString(TimeSpan span) {
    // Must come before the day test: a span of minus two days also has Days() below 1 and would
    // take the clock layout.
    span = NotNegative(span);
    if (span.Days() < 1) {
        return Format("{0:D2}:{1:D2}:{2:D2}", span.Hours(), span.Minutes(), span.Seconds());
    }
    // Minutes and seconds are dropped from one day on: 90000 seconds give 01 day and 01 hour.
    return Format("{0:D2}{1} {2:D2}{3}", span.Days(), Unit(kDaysKey), span.Hours(),
                  Unit(kHoursKey));
}

std::string TimerFormatter::GetFormattedTimerStringWithDays(std::int64_t seconds) {
    const TimeSpan span = SpanOfSeconds(seconds);
    if (span.Days() >= 1) {
        return Format("{0:00}{1} {2:00}{3}", span.Days(), Unit(kDaysKey), span.Hours(),
                      Unit(kHoursKey));
    }
    if (span.Hours() >= 1)
        return Format("{0:00}:{1:00}:{2:00}", span.Hours(), span.Minutes(), span.Seconds());
    return Format("{0:00}:{1:00}", span.Minutes(), span.Seconds());
}

std::string TimerFormatter::GetFormatTimeToHourMinute(std::int64_t seconds) {
    return GetFormatTimeToHourMinute(SpanOfSeconds(seconds));
}

std::string TimerFormatter::GetFormatTimeToHourMinute(TimeSpan span) {
    span = NotNegative(span);
    std::string text;
    if (span.TotalHours() >= 1) {
        // TotalHours counts the days in and the cast drops the fraction: 93784 seconds give 26,
        // where Hours() would give 2.
        text = Format("{0:00}:", static_cast<std::int64_t>(span.TotalHours()));
    }
    text += Format("{0:00}:", span.Minutes());
    text += Format("{0:00}", span.Seconds());
    return text;
}

std::string TimerFormatter::GetFormattedTimeForReward(int seconds) {
    // Only exact multiples move to a larger unit, so nothing is rounded away: 7200 shows as 2
    // hours, 5400 as 90 minutes and 3661 stays in seconds.
    if (seconds >= 3600 && seconds % 3600 == 0)
        return Format("{0}", seconds / 3600) + Unit(kHoursKey);
    if (seconds > 59 && seconds % 60 == 0) return Format("{0}", seconds / 60) + Unit(kMinutesKey);
    return Format("{0}", seconds) + Unit(kSecondsKey);
}

}  // namespace pev
