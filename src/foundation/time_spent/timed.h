/*
 * Runs a callable once on the calling thread and hands back how long it took, with its result when
 * T is not void. Create reads the device clock and CreateAccurate the steady clock. Both wrap the
 * call in a small lambda and pass it to the matching function in timed_detail, which reads its
 * clock directly before and after it. The constructors from a duration are private, so a measured
 * Timed exists only once the work has returned. If the work throws, the exception leaves the
 * factory and no Timed is made.
 */
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <ratio>
#include <type_traits>
#include <utility>

#include "foundation/time/default_date_time_now_provider.h"
#include "platform/base/time_span.h"

namespace pev {

namespace timed_detail {

// Two readings of the device's UTC: what a wall clock says the work took.
template <class F>
TimeSpan MeasureByDeviceClock(F&& work) {
    const auto& clock = DefaultDateTimeNowProvider::Instance();
    const DateTime started = clock->ActualUtcNow();
    std::forward<F>(work)();
    // The result follows changes of the device clock and can even be negative: a clock set back 60
    // s during 2 s of work gives -58 s.
    return clock->ActualUtcNow() - started;
}

// A monotonic high-resolution stopwatch: immune to clock changes while the work runs.
template <class F>
TimeSpan MeasureByStopwatch(F&& work) {
    const auto started = std::chrono::steady_clock::now();
    std::forward<F>(work)();
    const auto elapsed = std::chrono::steady_clock::now() - started;
    // The ratio makes one tick 100 ns. duration_cast drops the remainder, so 1,250 ns become 12
    // ticks.
    return TimeSpan::FromTicks(
        std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(
            elapsed)
            .count());
}

}  // namespace timed_detail

// How long a piece of work took, and what it returned. `Timed<>` times an action; `Timed<T>`
// also keeps the function's result. The work runs synchronously on the caller's thread.
template <class T = void>
class Timed final {
  public:
    const T& Value() const { return value_; }
    TimeSpan ElapsedTime() const { return elapsed_; }

    template <class F>
    requires std::is_convertible_v<std::invoke_result_t<F&>, T>
    static Timed Create(F function) {
        // The optional lets T do without a default constructor. The result is converted to T
        // inside the lambda, so that conversion counts towards the measured time.
        std::optional<T> value;
        const TimeSpan elapsed =
            timed_detail::MeasureByDeviceClock([&] { value.emplace(std::invoke(function)); });
        // The value is set here, because the measuring function returns normally only after the
        // emplace has run.
        return Timed(std::move(*value), elapsed);
    }
    template <class F, class I>
    requires std::is_convertible_v<std::invoke_result_t<F&, I&>, T>
    static Timed Create(F function, I input) {
        // The lambda captures by reference, which holds because the inner Create finishes before
        // this frame ends. The function gets this frame's copy of the input as an lvalue.
        return Create([&] { return std::invoke(function, input); });
    }
    template <class F>
    requires std::is_convertible_v<std::invoke_result_t<F&>, T>
    static Timed CreateAccurate(F function) {
        std::optional<T> value;
        const TimeSpan elapsed =
            timed_detail::MeasureByStopwatch([&] { value.emplace(std::invoke(function)); });
        return Timed(std::move(*value), elapsed);
    }
    template <class F, class I>
    requires std::is_convertible_v<std::invoke_result_t<F&, I&>, T>
    static Timed CreateAccurate(F function, I input) {
        return CreateAccurate([&] { return std::invoke(function, input); });
    }

  private:
    Timed(T value, TimeSpan elapsed) : value_(std::move(value)), elapsed_(elapsed) {}

    T value_;
    TimeSpan elapsed_;
};

// An action has no value to keep, so only the time is stored. A callable that does return
// something is accepted too, and its result is dropped.
template <>
class Timed<void> final {
  public:
    TimeSpan ElapsedTime() const { return elapsed_; }

    template <class F>
    requires std::is_invocable_v<F&>
    static Timed Create(F action) {
        return Timed(timed_detail::MeasureByDeviceClock([&] { std::invoke(action); }));
    }
    template <class F, class I>
    requires std::is_invocable_v<F&, I&>
    static Timed Create(F action, I input) {
        return Timed(timed_detail::MeasureByDeviceClock([&] { std::invoke(action, input); }));
    }
    template <class F>
    requires std::is_invocable_v<F&>
    static Timed CreateAccurate(F action) {
        return Timed(timed_detail::MeasureByStopwatch([&] { std::invoke(action); }));
    }
    template <class F, class I>
    requires std::is_invocable_v<F&, I&>
    static Timed CreateAccurate(F action, I input) {
        return Timed(timed_detail::MeasureByStopwatch([&] { std::invoke(action, input); }));
    }

  private:
    explicit Timed(TimeSpan elapsed) : elapsed_(elapsed) {}

    TimeSpan elapsed_;
};

}  // namespace pev
