// A date text read with a caller's pattern, as remote data names one: the input's first line
// is the pattern, the rest the text. No parser may throw or overflow; a date the pattern
// reads writes out in the same pattern without throwing.
#include <cstdint>
#include <exception>
#include <string>

#include "foundation/date/date_time_serializer.h"
#include "fuzz/fuzz_support.h"
#include "platform/base/date_format.h"

namespace {

using namespace pev;
namespace dts = DateTimeSerializer;

const DateTime kDefault(2001, 2, 3, 4, 5, 6);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Init();
    const std::string_view input = fuzz::AsText(data, size);
    const std::size_t newline = input.find('\n');
    const std::string_view pattern = input.substr(0, newline);
    const std::string_view text =
        newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);
    try {
        dts::Date::FromDateString(text, kDefault, pattern);
        for (bool local : {false, true}) {
            dts::Legacy::ParseTimestampOrDateTime(text, kDefault, pattern, local);
        }
        if (const auto parsed = ParseExactDateTime(text, pattern)) {
            dts::Date::ToDateString(*parsed, pattern);
        }
    } catch (const std::exception& e) {
        fuzz::Fail(__FILE__, __LINE__, std::string("exception escaped: ") + e.what());
    }
    return 0;
}
