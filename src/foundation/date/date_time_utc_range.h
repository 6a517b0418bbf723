#pragma once

#include <string>

#include "platform/base/date_time.h"
#include "platform/base/json_fields.h"

namespace pev {

// A window of UTC date-times, end exclusive, optionally repeating every year: the active
// window of offers and cross-promotion entries in remote data. The texts must be one of
// DateTimeSerializer::Formats read as UTC; anything else (a bare date too) reads as
// 1970-01-01 00:00:00 UTC. Parsed after a read and again before a write; a start later than
// the end is an ArgumentError, as for DateRange.
class DateTimeUtcRange {
  public:
    DateTimeUtcRange() = default;
    // Both ends are relabelled UTC.
    DateTimeUtcRange(const DateTime& start, const DateTime& end, bool isRepeating);

    const DateTime& Start() const { return start_; }
    const DateTime& End() const { return end_; }
    bool IsRepeating() const { return _isRepeating; }

    // The value relabelled UTC, then ContainsUtc.
    bool Contains(const DateTime& value) const;
    // DateRange's rule; a value that is not UTC logs an error and is not contained.
    bool ContainsUtc(const DateTime& value) const;
    bool IsRangeGreaterThan365Days() const;
    // "(01/05/2024 00:00:00-08/05/2024 00:00:00)".
    std::string ToString() const;
    bool Equals(const DateTimeUtcRange& other) const;
    friend bool operator==(const DateTimeUtcRange& a, const DateTimeUtcRange& b) {
        return a.Equals(b);
    }

    void OnBeforeSerialize() { ParseDateStrings(); }
    void OnAfterDeserialize() { ParseDateStrings(); }

    static constexpr const char* kOnlyUtcMessage =
        "DateTimeUtcRange.ContainsUtc only supports UTC.";

    PEV_JSON_FIELDS(DateTimeUtcRange, _start, _end, _isRepeating)

  private:
    void ParseDateStrings();

    std::string _start;
    std::string _end;
    bool _isRepeating = false;
    DateTime start_;
    DateTime end_;
};

}  // namespace pev
