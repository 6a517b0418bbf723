#pragma once

#include "platform/engine/math/color.h"

namespace pev {

// Colours are values: every operation returns a copy with the alpha replaced and leaves the
// argument as it was, whatever its name says.
struct ColorExtensions {
    static constexpr engine::Color WithA(engine::Color color, float alpha) {
        return {color.r, color.g, color.b, alpha};
    }
    static constexpr engine::Color WithAlpha(engine::Color color, float alpha) {
        return WithA(color, alpha);
    }
    static constexpr engine::Color SetA(engine::Color color, float alpha) {
        return WithA(color, alpha);
    }
    static constexpr engine::Color SetAlpha(engine::Color color, float alpha) {
        return WithA(color, alpha);
    }
};

}  // namespace pev
