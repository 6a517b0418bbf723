#pragma once

#include <string>

#include "platform/base/date_time.h"
#include "platform/base/json_fields.h"

namespace pev {

namespace detail {
// The containment rule both ranges share; `start` <= `end`. A repeating range compares the
// value moved into the range's year by whole years (29 February becomes 28 February).
bool DateRangeContains(const DateTime& start, const DateTime& end, bool isRepeating,
                       const DateTime& value);
}  // namespace detail

// A window of dates, end exclusive, optionally repeating every year. Stored as date texts
// ("yyyy-MM-dd" as written; any text the general parse reads), parsed into local midnights
// after a read and again before a write; an unreadable text reads as 1970-01-01.
//
// A start later than the end is an ArgumentError, from the constructor and from a read of
// serialised data that holds such a range (the read of the owning data fails with it).
class DateRange {
  public:
    DateRange() = default;
    DateRange(const DateTime& start, const DateTime& end, bool isRepeating);

    const DateTime& Start() const { return start_; }
    const DateTime& End() const { return end_; }
    bool IsRepeating() const { return _isRepeating; }

    // Not repeating: Start <= value < End. Repeating: by the value's day of the year, also
    // over the year end (from December 20 to January 5).
    bool Contains(const DateTime& value) const;
    // True when End - Start exceeds 366 days if either end's year is a leap year, else 365.
    bool IsRangeGreaterThan365Days() const;
    // "(2024-05-01-2024-05-08)".
    std::string ToString() const;
    bool Equals(const DateRange& other) const;
    friend bool operator==(const DateRange& a, const DateRange& b) { return a.Equals(b); }

    void OnBeforeSerialize() { ParseDateStrings(); }
    void OnAfterDeserialize() { ParseDateStrings(); }

    PEV_JSON_FIELDS(DateRange, _start, _end, _isRepeating)

  private:
    void ParseDateStrings();

    std::string _start;
    std::string _end;
    bool _isRepeating = false;
    DateTime start_;
    DateTime end_;
};

}  // namespace pev
