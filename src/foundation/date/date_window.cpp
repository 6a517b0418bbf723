/*
 * Decides whether a value lies in a window, and keeps a window's two ends in step with their
 * stored texts. The constructor goes from ends to texts, ParseDateStrings from texts to ends, and
 * both refuse a start later than the end. The Texts type supplies the writing, reading and
 * relabelling.
 */
#include "foundation/date/date_window.h"

#include "foundation/date/date_time_serializer.h"
#include "foundation/save/pev_encryptor.h"

namespace pev::detail {

namespace {

DateTime MovedIntoYear(const DateTime& value, int year) {
    return value.AddYears(year - value.Year());
}

}  // namespace

bool DateRangeContains(const DateTime& start, const DateTime& end, bool isRepeating,
                       const DateTime& value) {
    // The end is exclusive, so equal ends contain nothing here.
    if (!isRepeating) return start <= value && value < end;
    if (start.Year() == end.Year()) {
        const DateTime v = MovedIntoYear(value, start.Year());
        return start <= v && v < end;
    }
    const bool wrapsOverYearEnd =
        end.Month() < start.Month() || (end.Month() == start.Month() && end.Day() < start.Day());
    if (wrapsOverYearEnd) {
        // Over the year end it is simpler to test the gap between end and start. For 2023-12-20 to
        // 2024-01-10, a value of 2030-01-05 becomes 2024-01-05, before the gap that runs from
        // 2024-01-10 to 2024-12-20, and is contained; 2030-06-01 falls in the gap and is not.
        const DateTime v = MovedIntoYear(value, end.Year());
        const DateTime s = MovedIntoYear(start, end.Year());
        return !(end <= v && v < s);
    }
    // The ends lie in different years without wrapping: the range lasts a year or more and
    // so holds every day of the year.
    return true;
}

std::string LocalDateTexts::Write(const DateTime& value) {
    return DateTimeSerializer::Date::ToDateString(value);
}
DateTime LocalDateTexts::Read(const std::string& text) {
    return DateTimeSerializer::Date::FromDateString(text, DateTime::UnixEpoch);
}

std::string UtcDateTimeTexts::Write(const DateTime& value) {
    return DateTimeSerializer::DateAndTime::ToString(value);
}
DateTime UtcDateTimeTexts::Read(const std::string& text) {
    return DateTimeSerializer::DateAndTime::ParseDateTimeUtc(text, DateTime::UnixEpoch);
}
DateTime UtcDateTimeTexts::Relabel(const DateTime& value) {
    return DateTime::SpecifyKind(value, DateTimeKind::Utc);
}

namespace {

template <class Texts>
void RequireOrdered(const DateTime& start, const DateTime& end) {
    if (start > end) {
        throw ArgumentError("Start date " + Texts::Write(start) + " is later than end date " +
                                Texts::Write(end) + ".",
                            "start");
    }
}

}  // namespace

template <class Texts>
DateWindow<Texts>::DateWindow(const DateTime& start, const DateTime& end, bool isRepeating)
    : _isRepeating(isRepeating) {
    RequireOrdered<Texts>(start, end);
    start_ = Texts::Relabel(start);
    end_ = Texts::Relabel(end);
    // The texts are what a write stores.
    _start = Texts::Write(start_);
    // Both texts must match the ends, because OnBeforeSerialize parses them again and overwrites
    // start_ and end_.
    _end = Texts::Write(end_);
}

template <class Texts>
void DateWindow<Texts>::ParseDateStrings() {
    start_ = Texts::Read(_start);
    end_ = Texts::Read(_end);
    // An unreadable end has become 1970-01-01 by now, so with a start in 2024 it throws here.
    RequireOrdered<Texts>(start_, end_);
}

template <class Texts>
bool DateWindow<Texts>::IsRangeGreaterThan365Days() const {
    // 2023-03-01 to 2024-03-01 is 366 days, and is not greater because 2024 is a leap year.
    const bool leap = DateTime::IsLeapYear(start_.Year()) || DateTime::IsLeapYear(end_.Year());
    return (end_ - start_).TotalDays() > (leap ? 366 : 365);
}

template <class Texts>
std::string DateWindow<Texts>::ToString() const {
    return "(" + Texts::Write(start_) + "-" + Texts::Write(end_) + ")";
}

// The member templates are defined only in this source file, so another Texts type needs its own
// instantiation here.
template class DateWindow<LocalDateTexts>;
template class DateWindow<UtcDateTimeTexts>;

}  // namespace pev::detail
