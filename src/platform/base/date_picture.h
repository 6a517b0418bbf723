#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/date_time.h"
#include "platform/base/number_text.h"
#include "platform/base/time_span.h"

// Writing a date-time along a custom pattern. Internal to base.
namespace pev::dates {

// A value to format: clock ticks with either a DateTime's kind or a DateTimeOffset's offset.
struct Moment {
    std::int64_t clockTicks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
    std::optional<TimeSpan> offset;
};

[[noreturn]] void ThrowBadFormat(std::string_view format);

// The offset without its seconds, as offsets are shown and kept.
TimeSpan WholeMinutes(TimeSpan offset);

// The custom pattern's text of the value: y, M, d, h, H, m, s, f, F, t, g, z, K, ':' and '/'
// of the culture, quoted and escaped literals, '%' for a lone specifier. Throws FormatError
// for a malformed pattern.
std::string FormatPicture(const Moment& m, std::string_view format, const Culture& culture);

}  // namespace pev::dates
