/*
 * Expands texts with numbered items such as "{0,5:F2}" into finished strings. FormatComposite
 * scans the text once from left to right, copies plain characters, and asks the argument an item
 * names for its text, which it then pads. FormatArg::Text picks the formatting by the type the
 * argument holds and hands numbers, dates and spans to their own formatters. A malformed item
 * throws, so a partly built text never reaches the caller.
 */
#include "platform/base/composite_format.h"

#include "platform/base/date_format.h"

namespace pev {

namespace {

[[noreturn]] void ThrowMalformed(std::string_view format) {
    throw FormatError("Input string was not in a correct format: \"" + std::string(format) + "\"");
}

// Characters, not bytes: UTF-8 continuation bytes do not count.
std::size_t TextLength(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// Null gives no text. Booleans, strings and custom objects ignore the item's format; the other
// types pass it on together with the culture.
std::string FormatArg::Text(std::string_view itemFormat, const Culture& culture) const {
    return std::visit(
        [&](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
                return {};
            } else if constexpr (std::is_same_v<V, bool>) {
                return v ? "True" : "False";
            } else if constexpr (std::is_same_v<V, Signed>) {
                // The original bit width travels with the widened value, since the 64-bit number
                // alone no longer tells which integer type it came from.
                return detail::FormatSigned(v.value, v.bits, itemFormat, culture);
            } else if constexpr (std::is_same_v<V, Unsigned>) {
                return detail::FormatUnsigned(v.value, v.bits, itemFormat, culture);
            } else if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double> ||
                                 std::is_same_v<V, Decimal>) {
                return FormatNumber(v, itemFormat, culture);
            } else if constexpr (std::is_same_v<V, std::string_view>) {
                return std::string(v);
            } else if constexpr (std::is_same_v<V, DateTime> || std::is_same_v<V, DateTimeOffset>) {
                // An empty format has its own path because a DateTimeOffset then also shows its
                // offset, which "G" would leave out.
                return itemFormat.empty() ? GeneralDateTimeText(v, culture)
                                          : FormatDateTime(v, itemFormat, culture);
            } else if constexpr (std::is_same_v<V, TimeSpan>) {
                return v.ToString(itemFormat.empty() ? "c" : itemFormat, culture);
            } else {
                return v.toString(v.object);
            }
        },
        value_);
}

// Example: "{0,-5:D2}" with 7 reads index 0, alignment -5 and format "D2"; the text "07" has
// length 2, so three spaces follow it.
std::string FormatComposite(const Culture& culture, std::string_view format,
                            std::span<const FormatArg* const> args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    std::size_t i = 0;
    const std::size_t n = format.size();
    while (i < n) {
        char c = format[i];
        // Outside an item a '}' is legal only when doubled; a single one is malformed.
        if (c == '}') {
            if (i + 1 < n && format[i + 1] == '}') {
                out.push_back('}');
                i += 2;
                continue;
            }
            ThrowMalformed(format);
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < n && format[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        // A format item.
        ++i;
        // A digit must follow the brace directly. Spaces are accepted after the index, after the
        // comma and after the alignment, but not here or behind the minus sign.
        if (i >= n || !IsDigit(format[i])) ThrowMalformed(format);
        std::size_t index = 0;
        while (i < n && IsDigit(format[i])) {
            index = index * 10 + static_cast<std::size_t>(format[i] - '0');
            // Checked after each digit, so the number stays far from overflow however many digits
            // the text has.
            if (index >= 1'000'000) ThrowMalformed(format);
            ++i;
        }
        while (i < n && format[i] == ' ') ++i;
        long alignment = 0;
        if (i < n && format[i] == ',') {
            ++i;
            while (i < n && format[i] == ' ') ++i;
            bool left = false;
            if (i < n && format[i] == '-') {
                left = true;
                ++i;
            }
            if (i >= n || !IsDigit(format[i])) ThrowMalformed(format);
            while (i < n && IsDigit(format[i])) {
                alignment = alignment * 10 + (format[i] - '0');
                if (alignment >= 1'000'000) ThrowMalformed(format);
                ++i;
            }
            if (left) alignment = -alignment;
            while (i < n && format[i] == ' ') ++i;
        }
        std::string_view itemFormat;
        if (i < n && format[i] == ':') {
            std::size_t start = ++i;
            // The first '}' ends the item and a '{' is refused, so an item's format cannot contain
            // braces, not even doubled ones.
            while (i < n && format[i] != '}') {
                if (format[i] == '{') ThrowMalformed(format);
                ++i;
            }
            itemFormat = format.substr(start, i - start);
        }
        if (i >= n || format[i] != '}') ThrowMalformed(format);
        ++i;
        // Tested only once the whole item has parsed, so a malformed item is reported as such even
        // if its index is also too large.
        if (index >= args.size())
            throw FormatError(
                "Index (zero based) must be greater than or equal to zero and less "
                "than the size of the argument list: \"" +
                std::string(format) + "\"");
        std::string text = args[index]->Text(itemFormat, culture);
        std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
        std::size_t length = TextLength(text);
        // A text longer than the width is kept whole; the alignment never cuts.
        std::size_t pad = width > length ? width - length : 0;
        if (alignment > 0) out.append(pad, ' ');
        out += text;
        if (alignment < 0) out.append(pad, ' ');
    }
    return out;
}

}  // namespace pev
