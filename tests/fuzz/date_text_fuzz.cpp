// The date and date-time texts of remote data and schedules, through every parser of
// DateTimeSerializer that takes no pattern. Only FormatError may leave a throwing parser, and
// a date-time that parses writes out in the output form and parses back to the same instant.
#include <cstdint>
#include <exception>
#include <string>

#include "foundation/date/date_time_serializer.h"
#include "fuzz/fuzz_support.h"
#include "platform/base/number_text.h"

namespace {

using namespace pev;
namespace dts = DateTimeSerializer;

const DateTime kDefault(2001, 2, 3, 4, 5, 6);

void CheckWritesBack(const DateTime& parsed, bool utc) {
    const std::string written = dts::DateAndTime::ToString(parsed);
    const DateTime back = utc ? dts::DateAndTime::ParseDateTimeUtc(written)
                              : dts::DateAndTime::ParseDateTimeLocal(written);
    PEV_FUZZ_CHECK(back.Ticks() == parsed.Ticks(), "date-time does not read back: " + written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Init();
    const std::string_view text = fuzz::AsText(data, size);
    try {
        DateTime result;
        for (bool local : {false, true}) {
            dts::TryParseFromDateTimeString(text, result, local);
            dts::Legacy::TryParseTimestampOrDateTime(text, result, local);
            dts::Legacy::ParseTimestampOrDateTime(text, kDefault, local);
            dts::Legacy::ParseTimestampOrDateTime(text, kDefault, std::string_view(), local);
        }
        dts::Date::FromDateString(text, kDefault);
        dts::Legacy::ConvertToTimestamp(text, kDefault);
        dts::DateAndTime::ParseDateTimeLocal(text, kDefault);
        dts::DateAndTime::ParseDateTimeUtc(text, kDefault);
        try {
            CheckWritesBack(dts::DateAndTime::ParseDateTimeUtc(text), true);
        } catch (const FormatError&) {
        }
        try {
            CheckWritesBack(dts::DateAndTime::ParseDateTimeLocal(text), false);
        } catch (const FormatError&) {
        }
        try {
            dts::Legacy::ParseDate(text);
        } catch (const FormatError&) {
        }
    } catch (const std::exception& e) {
        fuzz::Fail(__FILE__, __LINE__, std::string("exception escaped: ") + e.what());
    }
    return 0;
}
