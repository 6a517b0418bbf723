#pragma once

#include <algorithm>
#include <iterator>
#include <vector>

namespace pev {

// Operations on arrays (std::vector, std::array, C arrays).
struct ArrayExtensions {
    template <class Array, class T>
    static bool Contains(const Array& array, const T& item) {
        return std::find(std::begin(array), std::end(array), item) != std::end(array);
    }

    // The array itself, or one shared empty array of the element type for null.
    template <class T>
    static const std::vector<T>& EmptyIfNull(const std::vector<T>* array) {
        static const std::vector<T> empty;
        return array ? *array : empty;
    }
};

}  // namespace pev
