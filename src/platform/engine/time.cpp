/*
 * Turns clock readings into per-frame, scaled and fixed-step times. BeginFrame comes first in a
 * frame, as it moves scaled time on; BeginFixedStep is then called until it returns false, letting
 * fixed time catch up. While a fixed step is open, the scaled delta and time getters answer with
 * the fixed values. The static functions forward to the current loop's instance, or to a fallback
 * when no loop is current.
 */
#include "platform/engine/time.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/engine/clock.h"
#include "platform/engine/debug.h"
#include "platform/engine/frame_loop.h"

namespace pev::engine {
namespace {

// Fixed steps are compared against accumulated frame time; this absorbs the rounding of
// summed doubles so that a frame of exactly one step runs exactly one.
constexpr double kStepTolerance = 1e-9;
// Bounds the work of one frame: at the default cap of 1/3 s and time scale 1, this floor allows
// about 3,333 fixed steps.
constexpr double kMinimumFixedDelta = 0.0001;

// A float setting as the decimal the caller wrote (0.02f becomes 0.02, not
// 0.0199999995...), so that frame deltas given in decimals line up with it.
double ShortestDouble(float value) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return value;
    double out = value;
    std::from_chars(buf, end, out);
    return out;
}

}  // namespace

FrameTime::FrameTime(const Clock& clock)
    : clock_(clock), startup_(clock.Now()), lastFrameRealtime_(startup_) {}

float FrameTime::deltaTime() const {
    return static_cast<float>(inFixedStep_ ? fixedDelta_ : delta_);
}

double FrameTime::timeAsDouble() const {
    return inFixedStep_ ? fixedTime_ : time_;
}

double FrameTime::realtimeSinceStartupAsDouble() const {
    return clock_.Now() - startup_;
}

void FrameTime::SetTimeScale(float value) {
    if (!std::isfinite(value) || value < 0) {
        Debug::LogErrorFormat("Time.timeScale must be a finite value of 0 or more, not {}", value);
        return;
    }
    timeScale_ = ShortestDouble(value);
}

void FrameTime::SetFixedDeltaTime(float value) {
    if (!std::isfinite(value) || value <= 0) {
        Debug::LogErrorFormat("Time.fixedDeltaTime must be a finite value above 0, not {}", value);
        return;
    }
    fixedDelta_ = std::max(ShortestDouble(value), kMinimumFixedDelta);
}

void FrameTime::SetMaximumDeltaTime(float value) {
    if (!std::isfinite(value) || value <= 0) {
        Debug::LogErrorFormat("Time.maximumDeltaTime must be a finite value above 0, not {}",
                              value);
        return;
    }
    maximumDelta_ = ShortestDouble(value);
}

void FrameTime::BeginFrame() {
    const double now = clock_.Now();
    // A clock reading earlier than the last one counts as no time passed, so the accumulated times
    // cannot run backwards.
    unscaledDelta_ = std::max(0.0, now - lastFrameRealtime_);
    lastFrameRealtime_ = now;
    // The cap is applied before the scale: a 2 s stall at scale 0.5 with the default cap gives 1/3
    // * 0.5, about 0.167 s, while unscaled time gains the full 2 s.
    delta_ = std::min(unscaledDelta_, maximumDelta_) * timeScale_;
    time_ += delta_;
    unscaledTime_ += unscaledDelta_;
    ++frameCount_;
}

bool FrameTime::BeginFixedStep() {
    // Time short of a whole step carries over: with time at 0.05 and a step of 0.02, steps run to
    // 0.02 and 0.04, then 0.06 is too far and 0.01 waits for a later frame.
    if (fixedTime_ + fixedDelta_ > time_ + kStepTolerance) {
        inFixedStep_ = false;
        return false;
    }
    fixedTime_ += fixedDelta_;
    inFixedStep_ = true;
    return true;
}

// Matters when the caller stops stepping early; a false return from BeginFixedStep has already
// cleared the flag.
void FrameTime::EndFixedSteps() {
    inFixedStep_ = false;
}

FrameTime& Time::Current() {
    if (auto* loop = FrameLoop::Current()) return loop->GetTime();
    // Declared before the FrameTime that keeps a reference to it, so it is also destroyed after
    // it.
    static SteadyClock clock;
    static FrameTime standing(clock);
    return standing;
}

float Time::deltaTime() {
    return Current().deltaTime();
}
float Time::unscaledDeltaTime() {
    return Current().unscaledDeltaTime();
}
float Time::time() {
    return Current().time();
}
double Time::timeAsDouble() {
    return Current().timeAsDouble();
}
float Time::unscaledTime() {
    return Current().unscaledTime();
}
double Time::unscaledTimeAsDouble() {
    return Current().unscaledTimeAsDouble();
}
float Time::realtimeSinceStartup() {
    return Current().realtimeSinceStartup();
}
double Time::realtimeSinceStartupAsDouble() {
    return Current().realtimeSinceStartupAsDouble();
}
float Time::timeScale() {
    return Current().timeScale();
}
void Time::SetTimeScale(float value) {
    Current().SetTimeScale(value);
}
int Time::frameCount() {
    return Current().frameCount();
}
float Time::fixedDeltaTime() {
    return Current().fixedDeltaTime();
}
void Time::SetFixedDeltaTime(float value) {
    Current().SetFixedDeltaTime(value);
}
float Time::fixedTime() {
    return Current().fixedTime();
}
bool Time::inFixedTimeStep() {
    return Current().inFixedTimeStep();
}
float Time::maximumDeltaTime() {
    return Current().maximumDeltaTime();
}
void Time::SetMaximumDeltaTime(float value) {
    Current().SetMaximumDeltaTime(value);
}

}  // namespace pev::engine
