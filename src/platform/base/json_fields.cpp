/*
 * Does the parts of JSON reading and writing that need no templates: parsing and printing text,
 * locating warnings and converting floats. The field templates push and pop path parts on a
 * ReadContext around each nested read, so Warn can name the current place. Exceptions from the
 * JSON library's parse and dump are caught here and become a failed Result or an empty text.
 */
#include "platform/base/json_fields.h"

#include <charconv>
#include <exception>

#include "platform/base/utf8.h"

namespace pev::json {

void ReadContext::Warn(std::string_view message) {
    std::string path = Path();
    warnings_.push_back((path.empty() ? std::string("(document)") : path) + ": " +
                        std::string(message));
}

std::string ReadContext::Path() const {
    std::string out;
    for (const std::string& part : path_) {
        // An index part joins without a dot: "a", "[0]", "b" give "a[0].b".
        if (!out.empty() && !part.starts_with('[')) out.push_back('.');
        out.append(part);
    }
    return out;
}

Result<Json> Parse(std::string_view text) {
    text = utf8::StripBom(text);
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        return Fail("JSON parse error: the document is empty");
    }
    try {
        return Json::parse(text);
    } catch (const std::exception& e) {
        // nlohmann reports syntax errors by exception; they stop here.
        return Fail(std::string("JSON parse error: ") + e.what());
    }
}

std::string Dump(const Json& value) {
    try {
        // The -1 asks for a single line without indentation, and the false keeps non-ASCII text as
        // UTF-8 instead of escaping it.
        return value.dump(-1, ' ', false, Json::error_handler_t::replace);
    } catch (const std::exception&) {
        // With the replace handler dump does not throw; an allocation failure is the only way.
        return {};
    }
}

// Widening 0.1f directly would print as 0.10000000149011612. Printing the float gives "0.1", and
// reading that back as a double gives a value that prints as 0.1 again.
double ShortestFloatAsDouble(float value) {
    // Infinity and NaN have no JSON number text, so they skip the round trip.
    if (!std::isfinite(value)) return static_cast<double>(value);
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof(buffer), value);
    double result = static_cast<double>(value);
    std::from_chars(buffer, written.ptr, result);
    return result;
}

namespace detail {

bool ReadFloat(double d, float& value, ReadContext& ctx) {
    constexpr double kMax = std::numeric_limits<float>::max();
    // Beyond the largest float by less than half a step still rounds to it.
    constexpr double kRoundsToMax = kMax + kMax * 0x1.0p-25;
    const double magnitude = std::fabs(d);
    // 3.4028235e38, the text of the largest float, lies just above kMax and becomes that float,
    // while 1e39 is refused and `value` stays as it was.
    if (magnitude > kMax) {
        if (magnitude >= kRoundsToMax) {
            ctx.Warn("number " + Dump(Json(d)) +
                     " is out of the float range; the field keeps its value");
            return false;
        }
        value = d < 0 ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
        return true;
    }
    value = static_cast<float>(d);
    return true;
}

}  // namespace detail

// The phrases carry their own article because WrongKind puts them straight after "found".
const char* KindName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::binary:
            return "binary data";
        case Json::value_t::discarded:
            return "nothing";
    }
    return "an unknown value";
}

}  // namespace pev::json
