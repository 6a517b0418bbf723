/*
 * Interpolates property values of several types and writes them through a setter. TweenValue
 * supplies the arithmetic for each type, Tweenable checks that it exists, and ValueTween joins it
 * to the timing in TweenCore. Startup must run before ApplyAt, since it fixes the two ends that
 * each move interpolates between.
 */
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/engine/math/color.h"
#include "platform/engine/math/vector2.h"
#include "platform/engine/math/vector3.h"
#include "platform/engine/math/vector4.h"
#include "platform/tween/tween_core.h"

namespace pev::tween {

// The value types a property tween can drive: interpolation (unclamped, so overshooting
// eases overshoot) and addition (for relative ends).
template <class T>
struct TweenValue;

template <>
struct TweenValue<float> {
    // No clamp on t: from 10 to 20, t = 1.5 gives 25.
    static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
    static float Add(float a, float b) { return a + b; }
};

template <>
struct TweenValue<double> {
    static double Lerp(double a, double b, float t) { return a + (b - a) * t; }
    static double Add(double a, double b) { return a + b; }
};

// Counters: the eased value rounded to the nearest whole number.
template <>
struct TweenValue<int> {
    // Working in double keeps b - a from overflowing int when the ends are far apart. Halves round
    // away from zero: from 0 to 5 at t = 0.5 is 2.5, which gives 3.
    static int Lerp(int a, int b, float t) {
        return static_cast<int>(
            std::lround(static_cast<double>(a) + (static_cast<double>(b) - a) * t));
    }
    static int Add(int a, int b) { return a + b; }
};

template <>
struct TweenValue<engine::Vector2> {
    static engine::Vector2 Lerp(engine::Vector2 a, engine::Vector2 b, float t) {
        return engine::Vector2::LerpUnclamped(a, b, t);
    }
    static engine::Vector2 Add(engine::Vector2 a, engine::Vector2 b) { return a + b; }
};

template <>
struct TweenValue<engine::Vector3> {
    static engine::Vector3 Lerp(engine::Vector3 a, engine::Vector3 b, float t) {
        return engine::Vector3::LerpUnclamped(a, b, t);
    }
    static engine::Vector3 Add(engine::Vector3 a, engine::Vector3 b) { return a + b; }
};

template <>
struct TweenValue<engine::Vector4> {
    static engine::Vector4 Lerp(engine::Vector4 a, engine::Vector4 b, float t) {
        return a + (b - a) * t;
    }
    static engine::Vector4 Add(engine::Vector4 a, engine::Vector4 b) { return a + b; }
};

// Alpha is treated like the other channels, so a relative end of (0.2, 0, 0, 0) changes red alone.
// Nothing here limits a channel to 0..1.
template <>
struct TweenValue<engine::Color> {
    static engine::Color Lerp(engine::Color a, engine::Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
    }
    static engine::Color Add(engine::Color a, engine::Color b) {
        return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
    }
};

// The general TweenValue has no definition, so a type without a specialisation fails this test and
// drops out at the constraint, rather than failing inside ValueTween.
template <class T>
concept Tweenable = requires(T a, T b, float t) {
    { TweenValue<T>::Lerp(a, b, t) } -> std::same_as<T>;
    { TweenValue<T>::Add(a, b) } -> std::same_as<T>;
};

namespace detail {

// A tween of any property reached through a getter and a setter. The start value is read
// when the tween starts (after its delay, or when its sequence reaches it).
template <Tweenable T>
class ValueTween final : public TweenCore {
  public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, double duration)
        : TweenCore(duration),
          getter_(std::move(getter)),
          setter_(std::move(setter)),
          endInput_(end) {}

  protected:
    // A relative end is added to the value read now: a start of 3 with an end of 5 runs to 8.
    // endInput_ is left as given, so the sum never builds on an earlier one.
    void Startup() override {
        start_ = getter_();
        end_ = relative_ ? TweenValue<T>::Add(start_, endInput_) : endInput_;
    }
    void ApplyAt(double cycleTime, std::int64_t cycle, bool cycleEnd, MoveMode) override {
        // Each value is worked out from the fixed ends, not from the last one written, so rounding
        // does not build up and a change made elsewhere between moves is overwritten.
        setter_(TweenValue<T>::Lerp(start_, end_, EasedFraction(cycleTime, cycle, cycleEnd)));
    }

  private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T endInput_;
    // Hold real values only once Startup has run.
    T start_{};
    T end_{};
};

}  // namespace detail
}  // namespace pev::tween
