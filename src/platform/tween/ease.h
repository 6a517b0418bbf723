#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

namespace pev::tween {

// The easing curves, by the integer code editor data stores them with. This enum is the one
// table of ease codes: every user (tween data, flight tunings, catalogue entries) maps a
// code through it. 0 means no ease was chosen, which plays the default ease.
enum class Ease : std::int32_t {
    Unset = 0,
    Linear = 1,
    InSine = 2,
    OutSine = 3,
    InOutSine = 4,
    InQuad = 5,
    OutQuad = 6,
    InOutQuad = 7,
    InCubic = 8,
    OutCubic = 9,
    InOutCubic = 10,
    InQuart = 11,
    OutQuart = 12,
    InOutQuart = 13,
    InQuint = 14,
    OutQuint = 15,
    InOutQuint = 16,
    InExpo = 17,
    OutExpo = 18,
    InOutExpo = 19,
    InCirc = 20,
    OutCirc = 21,
    InOutCirc = 22,
    InElastic = 23,
    OutElastic = 24,
    InOutElastic = 25,
    InBack = 26,
    OutBack = 27,
    InOutBack = 28,
    InBounce = 29,
    OutBounce = 30,
    InOutBounce = 31,
    Flash = 32,
    InFlash = 33,
    OutFlash = 34,
    InOutFlash = 35,
};

inline constexpr std::int32_t kLastEaseCode = 35;

// What a tween plays when no ease was set (or Ease::Unset was): out-quad, everywhere.
// Sequences are the exception: their own timeline stays linear unless eased explicitly,
// so the steps inside keep their written timings.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Parameters of Back (overshoot), Elastic (amplitude, period) and Flash (strokes); NaN
// picks the curve's usual value: overshoot 1.70158; amplitude 1 with period 0.3 (0.45 for
// in-out); 3 strokes.
inline constexpr float kDefaultEaseParameter = std::numeric_limits<float>::quiet_NaN();

// The ease of a code from editor data. An unknown code logs an error and gives Unset (the
// default ease).
Ease EaseFromCode(std::int32_t code);
bool IsValidEase(Ease ease);
std::string_view EaseName(Ease ease);

// Eased fraction of normalised time t (clamped to 0..1). 0 maps to 0 and 1 to 1 for every
// curve except even stroke counts of the flash curves. Unset evaluates the default ease.
//
// Flash curves travel between start and end `strokes` times (rounded, at least 1): an odd
// count ends on the end value, an even one back on the start value. Each stroke is linear
// (Flash), eased in (InFlash), out (OutFlash) or in-out (InOutFlash) by a quadratic.
float Evaluate(Ease ease, float t, float amplitude = kDefaultEaseParameter,
               float period = kDefaultEaseParameter);

}  // namespace pev::tween
