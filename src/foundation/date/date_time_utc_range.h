#pragma once

#include "foundation/date/date_window.h"

namespace pev {

// A window of UTC date-times, end exclusive, optionally repeating every year: the active
// window of offers and cross-promotion entries in remote data. The texts must be one of
// DateTimeSerializer::Formats read as UTC; anything else (a bare date too) reads as
// 1970-01-01 00:00:00 UTC. Parsed after a read and again before a write; a start later than
// the end is an ArgumentError, as for DateRange. The constructor relabels both ends UTC;
// ToString reads "(01/05/2024 00:00:00-08/05/2024 00:00:00)".
class DateTimeUtcRange : public detail::DateWindow<detail::UtcDateTimeTexts> {
  public:
    using DateWindow::DateWindow;

    // The value relabelled UTC, then ContainsUtc.
    bool Contains(const DateTime& value) const;
    // DateRange's rule; a value that is not UTC logs an error and is not contained.
    bool ContainsUtc(const DateTime& value) const;
    bool Equals(const DateTimeUtcRange& other) const { return SameWindow(other); }
    friend bool operator==(const DateTimeUtcRange& a, const DateTimeUtcRange& b) {
        return a.Equals(b);
    }

    static constexpr const char* kOnlyUtcMessage =
        "DateTimeUtcRange.ContainsUtc only supports UTC.";
};

}  // namespace pev
