// Level ranges from remote data: the text forms ("5_9", "5-9", any delimiter) and the JSON form.
// Only the documented argument and format errors may leave a parse; every range that exists
// is valid, and its text and JSON forms read back to the same range.
#include <cstdint>
#include <exception>
#include <string>

#include "foundation/extensions/standard_errors.h"
#include "foundation/level_range/level_range.h"
#include "fuzz/fuzz_support.h"
#include "platform/base/json_fields.h"
#include "platform/base/number_text.h"

namespace {

using namespace pev;

void CheckRange(const LevelRange& range) {
    PEV_FUZZ_CHECK(range.MinLevel() >= 1 && range.MaxLevel() >= range.MinLevel(),
                   "an invalid range exists: " + range.ToString());
    PEV_FUZZ_CHECK(LevelRange::ParseUnderscoreDelimited(range.ToString()) == range,
                   "text form does not read back: " + range.ToString());
    json::Json out;
    json::Codec<LevelRange>::Write(out, range);
    LevelRange back(7, 9);
    json::ReadContext ctx;
    PEV_FUZZ_CHECK(json::Codec<LevelRange>::Read(out, back, ctx) && back == range,
                   "JSON form does not read back: " + out.dump());
}

template <class Parse>
void TryParse(Parse&& parse) {
    try {
        CheckRange(parse());
    } catch (const ArgumentError&) {
    } catch (const FormatError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Init();
    const std::string_view text = fuzz::AsText(data, size);
    try {
        TryParse([&] { return LevelRange::Parse(text); });
        TryParse([&] { return LevelRange::ParseUnderscoreDelimited(text); });
        TryParse([&] { return LevelRange::ParseHyphenDelimited(text); });
        if (!text.empty()) TryParse([&] { return LevelRange::Parse(text.substr(1), text[0]); });

        LevelRange range;
        if (json::DeserializeInto(text, range)) CheckRange(range);
        std::vector<LevelRange> ranges;
        if (json::DeserializeInto(text, ranges)) {
            for (const auto& r : ranges) CheckRange(r);
        }
    } catch (const std::exception& e) {
        fuzz::Fail(__FILE__, __LINE__, std::string("exception escaped: ") + e.what());
    }
    return 0;
}
