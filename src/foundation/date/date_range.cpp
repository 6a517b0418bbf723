#include "foundation/date/date_range.h"

#include "foundation/date/date_time_serializer.h"
#include "foundation/save/pev_encryptor.h"

namespace pev {

namespace detail {

namespace {

DateTime MovedIntoYear(const DateTime& value, int year) {
    return value.AddYears(year - value.Year());
}

}  // namespace

bool DateRangeContains(const DateTime& start, const DateTime& end, bool isRepeating,
                       const DateTime& value) {
    if (!isRepeating) return start <= value && value < end;
    if (start.Year() == end.Year()) {
        const DateTime v = MovedIntoYear(value, start.Year());
        return start <= v && v < end;
    }
    const bool wrapsOverYearEnd =
        end.Month() < start.Month() || (end.Month() == start.Month() && end.Day() < start.Day());
    if (wrapsOverYearEnd) {
        const DateTime v = MovedIntoYear(value, end.Year());
        const DateTime s = MovedIntoYear(start, end.Year());
        return !(end <= v && v < s);
    }
    // The ends lie in different years without wrapping: the range lasts a year or more and
    // so holds every day of the year.
    return true;
}

}  // namespace detail

namespace {

void RequireOrdered(const DateTime& start, const DateTime& end) {
    if (start > end) {
        throw ArgumentError("Start date " + DateTimeSerializer::Date::ToDateString(start) +
                                " is later than end date " +
                                DateTimeSerializer::Date::ToDateString(end) + ".",
                            "start");
    }
}

}  // namespace

DateRange::DateRange(const DateTime& start, const DateTime& end, bool isRepeating)
    : _isRepeating(isRepeating) {
    RequireOrdered(start, end);
    start_ = start;
    end_ = end;
    // The texts are what a write stores.
    _start = DateTimeSerializer::Date::ToDateString(start);
    _end = DateTimeSerializer::Date::ToDateString(end);
}

void DateRange::ParseDateStrings() {
    start_ = DateTimeSerializer::Date::FromDateString(_start, DateTime::UnixEpoch);
    end_ = DateTimeSerializer::Date::FromDateString(_end, DateTime::UnixEpoch);
    RequireOrdered(start_, end_);
}

bool DateRange::Contains(const DateTime& value) const {
    return detail::DateRangeContains(start_, end_, _isRepeating, value);
}

bool DateRange::IsRangeGreaterThan365Days() const {
    const bool leap = DateTime::IsLeapYear(start_.Year()) || DateTime::IsLeapYear(end_.Year());
    return (end_ - start_).TotalDays() > (leap ? 366 : 365);
}

std::string DateRange::ToString() const {
    return "(" + DateTimeSerializer::Date::ToDateString(start_) + "-" +
           DateTimeSerializer::Date::ToDateString(end_) + ")";
}

bool DateRange::Equals(const DateRange& other) const {
    return _isRepeating == other._isRepeating && start_ == other.start_ && end_ == other.end_;
}

}  // namespace pev
