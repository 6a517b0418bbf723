#pragma once

#include <string>

#include "platform/base/date_time.h"
#include "platform/base/json_fields.h"

namespace pev::detail {

// The containment rule both ranges share; `start` <= `end`. A repeating range compares the
// value moved into the range's year by whole years (29 February becomes 28 February).
bool DateRangeContains(const DateTime& start, const DateTime& end, bool isRepeating,
                       const DateTime& value);

// The texts of local dates ("yyyy-MM-dd" as written, the general parse when read).
struct LocalDateTexts {
    static std::string Write(const DateTime& value);
    static DateTime Read(const std::string& text);
    static DateTime Relabel(const DateTime& value) { return value; }
};

// The texts of UTC date-times (DateTimeSerializer::Formats read as UTC); values are
// relabelled UTC.
struct UtcDateTimeTexts {
    static std::string Write(const DateTime& value);
    static DateTime Read(const std::string& text);
    static DateTime Relabel(const DateTime& value);
};

// What both date ranges are: a window stored as two texts and a repeat flag, parsed into
// date-times after a read and again before a write (an unreadable text reads as
// 1970-01-01). A start later than the end is an ArgumentError, from the constructor and
// from a read (the read of the owning data fails with it). `Texts` says how the ends are
// written, read and labelled.
template <class Texts>
class DateWindow {
  public:
    DateWindow() = default;
    DateWindow(const DateTime& start, const DateTime& end, bool isRepeating);

    const DateTime& Start() const { return start_; }
    const DateTime& End() const { return end_; }
    bool IsRepeating() const { return _isRepeating; }

    // True when End - Start exceeds 366 days if either end's year is a leap year, else 365.
    bool IsRangeGreaterThan365Days() const;
    // "(start-end)" in the window's texts.
    std::string ToString() const;

    void OnBeforeSerialize() { ParseDateStrings(); }
    void OnAfterDeserialize() { ParseDateStrings(); }

    PEV_JSON_FIELDS(DateWindow, _start, _end, _isRepeating)

  protected:
    bool SameWindow(const DateWindow& other) const {
        return _isRepeating == other._isRepeating && start_ == other.start_ && end_ == other.end_;
    }

  private:
    void ParseDateStrings();

    std::string _start;
    std::string _end;
    bool _isRepeating = false;
    DateTime start_;
    DateTime end_;
};

extern template class DateWindow<LocalDateTexts>;
extern template class DateWindow<UtcDateTimeTexts>;

}  // namespace pev::detail
