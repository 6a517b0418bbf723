#pragma once

#include <algorithm>
#include <type_traits>
#include <vector>

#include "platform/engine/field_codec.h"

namespace pev {

// Lists of an enumeration's values, from the names the enumeration is registered with
// (engine::RegisterEnum); an enumeration that is not registered has no elements.
class EnumExtensions {
  public:
    // Every value once, in ascending order of value.
    template <class T>
    static std::vector<T> Elements() {
        static_assert(std::is_enum_v<T>);
        std::vector<T> values;
        for (const auto& [name, value] : engine::EnumNames<T>::List()) values.push_back(value);
        std::sort(values.begin(), values.end(), [](T a, T b) { return AsInt(a) < AsInt(b); });
        values.erase(std::unique(values.begin(), values.end()), values.end());
        return values;
    }

    template <class T>
    static int AsInt(T value) {
        static_assert(std::is_enum_v<T>);
        return static_cast<int>(value);
    }
};

}  // namespace pev
