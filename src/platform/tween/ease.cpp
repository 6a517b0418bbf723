/*
 * Maps progress from 0 to 1 onto an eased value for a given curve. Evaluate clamps the progress
 * and picks the formula, with helpers for the bounce, elastic and flash families; the curves start
 * at 0 and end at 1, apart from flash curves with an even number of strokes, which return to 0.
 * Elastic and back curves may pass outside that range on the way. EaseFromCode turns unknown
 * numeric codes into Unset, which Evaluate treats as the default ease.
 */
#include "platform/tween/ease.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "platform/engine/debug.h"

namespace pev::tween {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi / 2.0f;
constexpr float kTwoPi = kPi * 2.0f;
constexpr float kBackOvershoot = 1.70158f;
constexpr int kFlashStrokes = 3;

// Indexed by the numeric ease code, so the order must match the enum's values.
constexpr std::array<std::string_view, kLastEaseCode + 1> kNames = {
    "Unset",      "Linear",       "InSine",  "OutSine",  "InOutSine",  "InQuad",
    "OutQuad",    "InOutQuad",    "InCubic", "OutCubic", "InOutCubic", "InQuart",
    "OutQuart",   "InOutQuart",   "InQuint", "OutQuint", "InOutQuint", "InExpo",
    "OutExpo",    "InOutExpo",    "InCirc",  "OutCirc",  "InOutCirc",  "InElastic",
    "OutElastic", "InOutElastic", "InBack",  "OutBack",  "InOutBack",  "InBounce",
    "OutBounce",  "InOutBounce",  "Flash",   "InFlash",  "OutFlash",   "InOutFlash",
};

// Four parabolas of equal steepness that meet at 1. Since 2.75 squared is 7.5625, the first
// reaches 1 at t = 1/2.75; the others are centred in their spans and dip to 0.75, 0.9375 and
// 0.984375 before returning to 1.
float OutBounce(float t) {
    constexpr float k = 7.5625f;
    if (t < 1.0f / 2.75f) return k * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}

float InBounce(float t) {
    return 1.0f - OutBounce(1.0f - t);
}

// Amplitude below 1 cannot reach the end value, so it is raised to 1 (the classic rule).
void ElasticShape(float amplitude, float period, float& a, float& p, float& s) {
    // The phase shift s gives the sine a size of 1 / a at the point where the envelope is 1, so
    // the wave lands on the end value. Amplitude 2 with period 0.3 gives s = 0.3 / 12 = 0.025;
    // amplitude 1 gives a quarter period, 0.075.
    a = std::isnan(amplitude) ? 1.0f : amplitude;
    p = period;
    if (a < 1.0f) {
        a = 1.0f;
        s = p / 4.0f;
    } else {
        s = p / kTwoPi * std::asin(1.0f / a);
    }
}

float InElastic(float t, float amplitude, float period) {
    // The formula alone leaves a residue at the start, about -0.0005 with the default shape, so
    // both ends are returned outright.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    float a, p, s;
    ElasticShape(amplitude, std::isnan(period) || period <= 0.0f ? 0.3f : period, a, p, s);
    t -= 1.0f;
    return -(a * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * kTwoPi / p));
}

float OutElastic(float t, float amplitude, float period) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    float a, p, s;
    ElasticShape(amplitude, std::isnan(period) || period <= 0.0f ? 0.3f : period, a, p, s);
    return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / p) + 1.0f;
}

float InOutElastic(float t, float amplitude, float period) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    float a, p, s;
    ElasticShape(amplitude, std::isnan(period) || period <= 0.0f ? 0.45f : period, a, p, s);
    // Progress becomes -1 to 1: the wave grows up to the middle and decays after it, and at 0 the
    // second formula gives 0.5.
    t = t * 2.0f - 1.0f;
    const float wave = std::sin((t - s) * kTwoPi / p);
    if (t < 0.0f) return -0.5f * a * std::pow(2.0f, 10.0f * t) * wave;
    return 0.5f * a * std::pow(2.0f, -10.0f * t) * wave + 1.0f;
}

float FlashCurve(Ease ease, float t, float strokesParam) {
    int strokes =
        std::isnan(strokesParam) ? kFlashStrokes : static_cast<int>(std::lround(strokesParam));
    strokes = std::max(strokes, 1);
    const float s = t * static_cast<float>(strokes);
    // At t = 1 the floor equals the stroke count, so min keeps that point at the end of the last
    // stroke, with f = 1.
    const int k = std::min(static_cast<int>(std::floor(s)), strokes - 1);
    const float f = s - static_cast<float>(k);
    float shape = f;
    switch (ease) {
        case Ease::InFlash:
            shape = f * f;
            break;
        case Ease::OutFlash:
            shape = 1.0f - (1.0f - f) * (1.0f - f);
            break;
        case Ease::InOutFlash:
            shape = f < 0.5f ? 2.0f * f * f : 1.0f - 2.0f * (1.0f - f) * (1.0f - f);
            break;
        default:
            break;
    }
    // Odd strokes run backwards. With 3 strokes and plain Flash, t = 0.4 gives s = 1.2, so k = 1,
    // f = 0.2 and the result is 0.8.
    return (k % 2 == 0) ? shape : 1.0f - shape;
}

}  // namespace

bool IsValidEase(Ease ease) {
    const auto code = static_cast<std::int32_t>(ease);
    return code >= 0 && code <= kLastEaseCode;
}

Ease EaseFromCode(std::int32_t code) {
    if (code < 0 || code > kLastEaseCode) {
        engine::Debug::LogError(
            fmt::format("Ease code {} is unknown; the default ease is used", code));
        return Ease::Unset;
    }
    return static_cast<Ease>(code);
}

std::string_view EaseName(Ease ease) {
    return IsValidEase(ease) ? kNames[static_cast<std::size_t>(ease)] : std::string_view("Unknown");
}

// What amplitude means depends on the curve: wave height for elastic, overshoot for back, stroke
// count for flash; NaN picks each one's default. The other curves ignore it, and only the elastic
// ones read period.
float Evaluate(Ease ease, float t, float amplitude, float period) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Unset:
            // The default ease must not itself be Unset, or this call would never end.
            return Evaluate(kDefaultEase, t, amplitude, period);
        case Ease::Linear:
            return t;

        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.0f);

        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2.0f);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : -0.5f * ((2.0f * t - 1.0f) * (2.0f * t - 3.0f) - 1.0f);

        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            // u runs from -1 to 0, so the cubic is shifted to finish at 1: t = 0.5 gives -0.125 +
            // 1 = 0.875.
            const float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            const float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u + 1.0f;
        }

        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            const float u = t - 1.0f;
            return 1.0f - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8.0f * t * t * t * t;
            const float u = t - 1.0f;
            return 1.0f - 8.0f * u * u * u * u;
        }

        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint: {
            const float u = t - 1.0f;
            return u * u * u * u * u + 1.0f;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16.0f * t * t * t * t * t;
            const float u = t - 1.0f;
            return 16.0f * u * u * u * u * u + 1.0f;
        }

        case Ease::InExpo:
            // 2 to the power -10 is about 0.001, not 0, so the start is returned explicitly.
            return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            if (t < 0.5f) return 0.5f * std::pow(2.0f, 10.0f * (2.0f * t - 1.0f));
            return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (2.0f * t - 1.0f)));

        case Ease::InCirc:
            // Needs t within 0 to 1, as the clamp ensures; above 1 the root's argument would be
            // negative.
            return -(std::sqrt(1.0f - t * t) - 1.0f);
        case Ease::OutCirc: {
            const float u = t - 1.0f;
            return std::sqrt(1.0f - u * u);
        }
        case Ease::InOutCirc: {
            if (t < 0.5f) return -0.5f * (std::sqrt(1.0f - 4.0f * t * t) - 1.0f);
            const float u = 2.0f * t - 2.0f;
            return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
        }

        case Ease::InElastic:
            return InElastic(t, amplitude, period);
        case Ease::OutElastic:
            return OutElastic(t, amplitude, period);
        case Ease::InOutElastic:
            return InOutElastic(t, amplitude, period);

        case Ease::InBack: {
            const float s = std::isnan(amplitude) ? kBackOvershoot : amplitude;
            // Negative until t = s / (s + 1), about 0.63 with the default overshoot: t = 0.5 gives
            // roughly -0.088.
            return t * t * ((s + 1.0f) * t - s);
        }
        case Ease::OutBack: {
            const float s = std::isnan(amplitude) ? kBackOvershoot : amplitude;
            const float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            const float s = (std::isnan(amplitude) ? kBackOvershoot : amplitude) * 1.525f;
            float u = t * 2.0f;
            // Both halves give 0.5 at the middle whatever s is, so changing the overshoot opens no
            // gap.
            if (u < 1.0f) return 0.5f * (u * u * ((s + 1.0f) * u - s));
            u -= 2.0f;
            return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
        }

        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half squeezes a full bounce into half the time and height: t = 0.25 gives 0.5 *
            // InBounce(0.5), about 0.117.
            return t < 0.5f ? 0.5f * InBounce(t * 2.0f) : 0.5f * OutBounce(t * 2.0f - 1.0f) + 0.5f;

        case Ease::Flash:
        case Ease::InFlash:
        case Ease::OutFlash:
        case Ease::InOutFlash:
            return FlashCurve(ease, t, amplitude);
    }
    // Out-of-range values only reach here through a cast; SetEase refuses them.
    return Evaluate(kDefaultEase, t);
}

}  // namespace pev::tween
