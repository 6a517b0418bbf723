#pragma once

#include <concepts>
#include <memory>

#include "foundation/save/i_has_version.h"

namespace pev {

// The newest of two or three versioned data sets; an absent (null) one never wins, and a
// tie keeps the earlier argument.
struct IHasVersionExtensions {
    template <std::derived_from<IHasVersion> T>
    static std::shared_ptr<T> Max(const std::shared_ptr<T>& data, const std::shared_ptr<T>& other) {
        return Pick(data, other);
    }
    template <std::derived_from<IHasVersion> T>
    static std::shared_ptr<T> Max(const std::shared_ptr<T>& data, const std::shared_ptr<T>& other1,
                                  const std::shared_ptr<T>& other2) {
        return Max(Max(data, other1), other2);
    }

    template <std::derived_from<IHasVersion> T>
    static T* Max(T* data, T* other) {
        return Pick(data, other);
    }
    template <std::derived_from<IHasVersion> T>
    static T* Max(T* data, T* other1, T* other2) {
        return Max(Max(data, other1), other2);
    }

  private:
    template <class P>
    static P Pick(const P& data, const P& other) {
        if (!data) return other;
        if (!other) return data;
        return data->Version() < other->Version() ? other : data;
    }
};

}  // namespace pev
