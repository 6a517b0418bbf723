#include "foundation/date/date_time_utc_range.h"

#include "foundation/date/date_range.h"
#include "foundation/date/date_time_serializer.h"
#include "foundation/save/pev_encryptor.h"
#include "platform/engine/debug.h"

namespace pev {

namespace {

DateTime AsUtc(const DateTime& value) {
    return DateTime::SpecifyKind(value, DateTimeKind::Utc);
}

void RequireOrdered(const DateTime& start, const DateTime& end) {
    if (start > end) {
        throw ArgumentError("Start date " + DateTimeSerializer::DateAndTime::ToString(start) +
                                " is later than end date " +
                                DateTimeSerializer::DateAndTime::ToString(end) + ".",
                            "start");
    }
}

}  // namespace

DateTimeUtcRange::DateTimeUtcRange(const DateTime& start, const DateTime& end, bool isRepeating)
    : _isRepeating(isRepeating) {
    RequireOrdered(start, end);
    start_ = AsUtc(start);
    end_ = AsUtc(end);
    _start = DateTimeSerializer::DateAndTime::ToString(start_);
    _end = DateTimeSerializer::DateAndTime::ToString(end_);
}

void DateTimeUtcRange::ParseDateStrings() {
    start_ = DateTimeSerializer::DateAndTime::ParseDateTimeUtc(_start, DateTime::UnixEpoch);
    end_ = DateTimeSerializer::DateAndTime::ParseDateTimeUtc(_end, DateTime::UnixEpoch);
    RequireOrdered(start_, end_);
}

bool DateTimeUtcRange::Contains(const DateTime& value) const {
    return ContainsUtc(AsUtc(value));
}

bool DateTimeUtcRange::ContainsUtc(const DateTime& value) const {
    if (value.Kind() != DateTimeKind::Utc) {
        engine::Debug::LogError(kOnlyUtcMessage);
        return false;
    }
    return detail::DateRangeContains(start_, end_, _isRepeating, value);
}

bool DateTimeUtcRange::IsRangeGreaterThan365Days() const {
    const bool leap = DateTime::IsLeapYear(start_.Year()) || DateTime::IsLeapYear(end_.Year());
    return (end_ - start_).TotalDays() > (leap ? 366 : 365);
}

std::string DateTimeUtcRange::ToString() const {
    return "(" + DateTimeSerializer::DateAndTime::ToString(start_) + "-" +
           DateTimeSerializer::DateAndTime::ToString(end_) + ")";
}

bool DateTimeUtcRange::Equals(const DateTimeUtcRange& other) const {
    return _isRepeating == other._isRepeating && start_ == other.start_ && end_ == other.end_;
}

}  // namespace pev
