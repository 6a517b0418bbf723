#pragma once

#include <cstdint>
#include <string_view>

#include "platform/base/date_format.h"
#include "platform/base/time_span.h"

// Reading a date-time text field by field along a custom pattern. Internal to base.
namespace pev::dates {

// What a text gave for each field of a pattern; -1 for a field that was not in it.
struct Fields {
    int year = -1;
    int month = -1;
    int day = -1;
    int hour = -1;
    int minute = -1;
    int second = -1;
    std::int64_t fraction = 0;
    int dayOfWeek = -1;
    int timeMark = -1;  // 0 AM, 1 PM
    bool twoDigitYear = false;
    bool zoneUsed = false;
    bool zoneUtc = false;
    TimeSpan zoneOffset;
};

// How many times the letter at `pos` repeats: the width of a pattern field.
int RepeatCount(std::string_view format, std::size_t pos);
// ASCII white space (blank, tab, line feeds).
bool IsWhite(char c);

// Reads `text` along the custom pattern `format`; false when the text does not fit it, a
// field is given twice with different values, a number does not fit its field, or the
// pattern is malformed. The white-space styles are applied; the others are left to the
// caller.
bool ParseWithPattern(std::string_view text, std::string_view format, const Culture& culture,
                      DateTimeStyles styles, Fields& fields);

}  // namespace pev::dates
