// The JSON field reader on its own, into a model with every value kind it knows: a text that
// reads (with or without warnings) serialises, reads back without a warning and serialises to
// the same text. The raw parser and writer hold too: whatever parses dumps to a text that
// parses to the same value.
#include <array>
#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "foundation/level_range/level_range.h"
#include "fuzz/fuzz_support.h"
#include "platform/base/json_fields.h"
#include "platform/base/json_value_types.h"
#include "platform/engine/math/color.h"

namespace {

using namespace pev;

enum class Shade { None, Light, Dark };

struct Inner {
    int count = 0;
    std::string name;
    std::vector<float> weights;
    PEV_JSON_FIELDS(Inner, count, name, weights)
};

struct Base {
    std::int64_t _id = 0;
    PEV_JSON_FIELDS(Base, _id)
};

struct EveryKind : Base {
    bool _flag = false;
    std::int8_t _tiny = 0;
    std::uint8_t _byte = 0;
    std::int16_t _short = 0;
    std::uint16_t _ushort = 0;
    int _int = 0;
    unsigned _uint = 0;
    std::uint64_t _ulong = 0;
    float _float = 0.0f;
    double _double = 0.0;
    std::string _text;
    Shade _shade = Shade::None;
    std::pair<int, std::string> _pair;
    engine::Color _color;
    json::Json _raw;
    Inner _inner;
    std::vector<Inner> _inners;
    std::array<int, 3> _triple{};
    std::vector<std::vector<std::string>> _grid;
    json::KeyValueLists<std::string, int> _table;
    LevelRange _range;
    std::vector<LevelRange> _ranges;
    PEV_JSON_FIELDS_DERIVED(EveryKind, Base, _flag, _tiny, _byte, _short, _ushort, _int, _uint,
                            _ulong, _float, _double, _text, _shade, _pair, _color, _raw, _inner,
                            _inners, _triple, _grid, _table, _range, _ranges)
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Init();
    const std::string_view text = fuzz::AsText(data, size);
    try {
        if (auto parsed = json::Parse(text)) {
            const std::string dumped = json::Dump(parsed.Value());
            auto again = json::Parse(dumped);
            PEV_FUZZ_CHECK(again, "a dumped document does not parse: " + dumped);
            PEV_FUZZ_CHECK(json::Dump(again.Value()) == dumped, "dump of a dump changed");
        }
        EveryKind model;
        if (json::DeserializeInto(text, model)) fuzz::CheckRoundTrip(model, "EveryKind");
        std::vector<Inner> list;
        if (json::DeserializeInto(text, list)) fuzz::CheckRoundTrip(list, "vector<Inner>");
    } catch (const std::exception& e) {
        fuzz::Fail(__FILE__, __LINE__, std::string("exception escaped: ") + e.what());
    }
    return 0;
}
