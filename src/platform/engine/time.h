#pragma once

#include <cstdint>

namespace pev::engine {

class Clock;

// The times of one frame loop. Getters carry the engine's own property names
// (`deltaTime()`, `time()`, ...); setters are `SetName(value)`. Values are 32-bit floats
// like the engine's, with `...AsDouble()` twins for long runs. Main thread, except
// `realtimeSinceStartup`, which reads the clock live and may be read from any thread.
class FrameTime {
  public:
    explicit FrameTime(const Clock& clock);

    // Scaled seconds of this frame: the real step, capped at maximumDeltaTime, times the
    // time scale. Inside a fixed step it is the fixed step.
    float deltaTime() const;
    // Real seconds of this frame, not capped and not scaled.
    float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
    // Scaled seconds since start-up at the start of this frame (the fixed time inside a
    // fixed step).
    float time() const { return static_cast<float>(timeAsDouble()); }
    double timeAsDouble() const;
    float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    double unscaledTimeAsDouble() const { return unscaledTime_; }
    // Real seconds since start-up, read live from the clock: it runs while the game is
    // paused and at time scale 0.
    float realtimeSinceStartup() const {
        return static_cast<float>(realtimeSinceStartupAsDouble());
    }
    double realtimeSinceStartupAsDouble() const;

    float timeScale() const { return static_cast<float>(timeScale_); }
    // 0 stops scaled time (and scaled waits); negative or non-finite values are refused.
    void SetTimeScale(float value);

    // Frames started so far; 1 during the first frame.
    int frameCount() const { return static_cast<int>(frameCount_); }

    float fixedDeltaTime() const { return static_cast<float>(fixedDelta_); }
    // Non-positive or non-finite values are refused; very small ones are raised to 0.0001.
    void SetFixedDeltaTime(float value);
    // Scaled time of the latest fixed step.
    float fixedTime() const { return static_cast<float>(fixedTime_); }
    double fixedTimeAsDouble() const { return fixedTime_; }
    bool inFixedTimeStep() const { return inFixedStep_; }

    // Cap of one frame's scaled step, so that a long stall does not run away (nor run
    // hundreds of fixed steps). Default 1/3 s.
    float maximumDeltaTime() const { return static_cast<float>(maximumDelta_); }
    void SetMaximumDeltaTime(float value);

    // Driven by the frame loop.
    void BeginFrame();
    // True when one more fixed step is due this frame; moves fixedTime on by one step.
    bool BeginFixedStep();
    void EndFixedSteps();
    // The unscaled and scaled deltas of the frame, not the fixed step.
    double FrameDeltaTime() const { return delta_; }
    double FrameUnscaledDeltaTime() const { return unscaledDelta_; }

  private:
    const Clock& clock_;
    double startup_;
    double lastFrameRealtime_;
    double delta_ = 0;
    double unscaledDelta_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    double timeScale_ = 1;
    double fixedDelta_ = 0.02;
    double fixedTime_ = 0;
    double maximumDelta_ = 1.0 / 3.0;
    std::int64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

// The static facade game code reads: the times of FrameLoop::Current() (with no loop
// current, a standing set of times on the steady clock). Same names as FrameTime.
class Time {
  public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static float timeScale();
    static void SetTimeScale(float value);
    static int frameCount();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float value);
    static float fixedTime();
    static bool inFixedTimeStep();
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float value);

    static FrameTime& Current();
};

}  // namespace pev::engine
