#pragma once

#include "foundation/date/date_window.h"

namespace pev {

// A window of dates, end exclusive, optionally repeating every year. Stored as date texts
// ("yyyy-MM-dd" as written; any text the general parse reads), parsed into local midnights
// after a read and again before a write; an unreadable text reads as 1970-01-01. Its
// ToString reads "(2024-05-01-2024-05-08)".
//
// A start later than the end is an ArgumentError, from the constructor and from a read of
// serialised data that holds such a range (the read of the owning data fails with it).
class DateRange : public detail::DateWindow<detail::LocalDateTexts> {
  public:
    using DateWindow::DateWindow;

    // Not repeating: Start <= value < End. Repeating: by the value's day of the year, also
    // over the year end (from December 20 to January 5).
    bool Contains(const DateTime& value) const;
    bool Equals(const DateRange& other) const { return SameWindow(other); }
    friend bool operator==(const DateRange& a, const DateRange& b) { return a.Equals(b); }
};

}  // namespace pev
