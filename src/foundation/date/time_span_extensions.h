#pragma once

#include "platform/base/time_span.h"

namespace pev {

struct TimeSpanExtensions {
    // min below min, max above max, else the value itself.
    static constexpr TimeSpan Clamp(TimeSpan value, TimeSpan min, TimeSpan max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
};

}  // namespace pev
