/*
 * Collects stateless float helpers for clamping, blending, comparing and stepping. Clamp01 bounds
 * the blend factors in Lerp and InverseLerp, and Clamp bounds Repeat.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace pev::engine {

// Single-precision helpers with the engine's float conventions.
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive single-precision value (denormal), as the engine defines epsilon.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    // Requires lo <= hi, since std::clamp is undefined otherwise.
    static float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
    static float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static float InverseLerp(float a, float b, float v) {
        // Equal ends would divide by zero, so they give 0.
        return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
    }
    // |b - a| < max(1e-6 * max(|a|, |b|), 8 * epsilon)
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) <
               std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }
    // Floor makes negative input wrap upwards: t = -1 with length 3 gives -1 + 3 = 2. The length
    // must be positive.
    static float Repeat(float t, float length) {
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    static float MoveTowards(float current, float target, float maxDelta) {
        // Returning the target within one step prevents overshoot, so repeated calls settle
        // exactly on it.
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + (target > current ? maxDelta : -maxDelta);
    }
    // Zero counts as positive, so the result is never 0.
    static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
};

}  // namespace pev::engine
