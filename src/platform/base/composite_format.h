#pragma once

#include "platform/base/date_time.h"
#include "platform/base/date_time_offset.h"
#include "platform/base/number_text.h"
#include "platform/base/time_span.h"

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace pev {

// One argument of a composite text. It refers to the caller's value, so it lives only for the
// Format call it was made for.
class FormatArg {
  public:
    FormatArg(std::nullptr_t) {}
    FormatArg(bool value) : value_(value) {}
    FormatArg(char value) : value_(std::string_view(&value_char_, 1)), value_char_(value) {}
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T value) {
        if constexpr (std::is_signed_v<T>)
            value_ = Signed{static_cast<std::int64_t>(value), static_cast<int>(sizeof(T) * 8)};
        else
            value_ = Unsigned{static_cast<std::uint64_t>(value), static_cast<int>(sizeof(T) * 8)};
    }
    template <class E>
    requires std::is_enum_v<E> FormatArg(E value)
        : FormatArg(static_cast<std::underlying_type_t<E>>(value)) {}
    FormatArg(float value) : value_(value) {}
    FormatArg(double value) : value_(value) {}
    FormatArg(const char* value) : value_(value ? std::string_view(value) : std::string_view()) {}
    FormatArg(std::string_view value) : value_(value) {}
    FormatArg(const std::string& value) : value_(std::string_view(value)) {}
    FormatArg(const Decimal& value) : value_(value) {}
    FormatArg(const DateTime& value) : value_(value) {}
    FormatArg(const TimeSpan& value) : value_(value) {}
    FormatArg(const DateTimeOffset& value) : value_(value) {}
    // Any other type with a ToString() shows that text; the item's format is ignored.
    template <class T>
    requires requires(const T& t) {
        { t.ToString() } -> std::convertible_to<std::string>;
    }
    FormatArg(const T& value)
        : value_(Custom{&value, [](const void* p) -> std::string {
                            return static_cast<const T*>(p)->ToString();
                        }}) {}

    FormatArg(const FormatArg& other) = delete;
    FormatArg& operator=(const FormatArg&) = delete;

    // The argument's text for one format item (the part after ':'; empty for none).
    std::string Text(std::string_view itemFormat, const Culture& culture) const;

  private:
    struct Signed {
        std::int64_t value;
        int bits;
    };
    struct Unsigned {
        std::uint64_t value;
        int bits;
    };
    struct Custom {
        const void* object;
        std::string (*toString)(const void*);
    };
    std::variant<std::monostate, bool, Signed, Unsigned, float, double, std::string_view, Decimal,
                 DateTime, TimeSpan, DateTimeOffset, Custom>
        value_;
    char value_char_ = 0;
};

// The design's composite formatting: "{index[,alignment][:format]}" items, "{{" and "}}" for
// braces. A positive alignment pads on the left, a negative one on the right (counted in
// characters). Numbers take numeric formats ("00", "D2", "F2", "0.00", "00.000", "N0", "#"),
// TimeSpans span formats ("hh\:mm\:ss"), date-times date patterns ("yyyy-MM-dd"). Throws
// FormatError for a malformed text or an index beyond the arguments.
std::string FormatComposite(const Culture& culture, std::string_view format,
                            std::span<const FormatArg* const> args);

// Invariant culture; the overload with a culture is for texts the game shows in the current
// (device) culture.
template <class... Args>
std::string Format(const Culture& culture, std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatComposite(culture, format, {});
    } else {
        // Each FormatArg is a temporary that lives until the end of this statement.
        return [&](const auto&... wrapped) {
            const FormatArg* list[] = {&wrapped...};
            return FormatComposite(culture, format, list);
        }(FormatArg(args)...);
    }
}

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    return Format(Culture::Invariant(), format, args...);
}

}  // namespace pev
