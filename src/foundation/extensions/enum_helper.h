#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace pev {

// The numbers probed for declared values of an enumeration. Specialise for an enumeration
// with values outside this window.
template <class E>
struct EnumHelperRange {
    static constexpr long long min = -128;
    static constexpr long long max = 1024;
};

namespace detail {

// The compiler names a declared value by its enumerator ("V = pev::Days::Monday") and any
// other value as a cast ("V = (pev::Days)3"), which tells the two apart without a list.
template <class E, E V>
constexpr bool IsDeclaredEnumValue() {
    constexpr std::string_view name = __PRETTY_FUNCTION__;
    constexpr std::size_t pos = name.rfind("V = ");
    if constexpr (pos == std::string_view::npos || pos + 4 >= name.size()) {
        return false;
    } else {
        constexpr char c = name[pos + 4];
        return c != '(' && c != '-' && (c < '0' || c > '9');
    }
}

template <class E>
constexpr long long EnumProbeMin() {
    using U = std::underlying_type_t<E>;
    constexpr long long lowest = static_cast<long long>(std::numeric_limits<U>::min());
    return std::max(lowest, EnumHelperRange<E>::min);
}

template <class E>
constexpr long long EnumProbeMax() {
    using U = std::underlying_type_t<E>;
    constexpr auto highest = std::numeric_limits<U>::max();
    constexpr long long top = static_cast<unsigned long long>(highest) >
                                      static_cast<unsigned long long>(EnumHelperRange<E>::max)
                                  ? EnumHelperRange<E>::max
                                  : static_cast<long long>(highest);
    return top;
}

template <class E, std::size_t... I>
constexpr auto DeclaredEnumValues(std::index_sequence<I...>) {
    constexpr long long base = EnumProbeMin<E>();
    constexpr bool declared[] = {
        IsDeclaredEnumValue<E, static_cast<E>(base + static_cast<long long>(I))>()...};
    constexpr std::size_t count = (std::size_t{0} + ... + (declared[I] ? 1u : 0u));
    std::array<E, count> values{};
    std::size_t next = 0;
    for (std::size_t i = 0; i < sizeof...(I); ++i) {
        if (declared[i]) values[next++] = static_cast<E>(base + static_cast<long long>(i));
    }
    return values;
}

template <class E>
inline constexpr auto kDeclaredEnumValues = DeclaredEnumValues<E>(
    std::make_index_sequence<static_cast<std::size_t>(EnumProbeMax<E>() - EnumProbeMin<E>() +
                                                      1)>());

}  // namespace detail

// The declared values of a scoped enumeration, in ascending numeric order (each value once,
// aliases included under their first name).
struct EnumHelper {
    template <class E>
    static std::vector<E> GetValuesArray() {
        static_assert(std::is_enum_v<E> && !std::is_convertible_v<E, std::underlying_type_t<E>>,
                      "EnumHelper reads scoped enumerations (enum class)");
        const auto& values = detail::kDeclaredEnumValues<E>;
        return std::vector<E>(values.begin(), values.end());
    }

    template <class E>
    static std::span<const E> GetValues() {
        static_assert(std::is_enum_v<E> && !std::is_convertible_v<E, std::underlying_type_t<E>>,
                      "EnumHelper reads scoped enumerations (enum class)");
        return std::span<const E>(detail::kDeclaredEnumValues<E>);
    }
};

}  // namespace pev
