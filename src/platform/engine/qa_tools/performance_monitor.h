#pragma once

#include "platform/engine/behaviour.h"

namespace pev::engine {

// Frame-rate monitor of a QA build: measures while its object is active (shown) and rests
// while hidden. Made from a template by the QA panel.
class PerformanceMonitor : public Behaviour {
  public:
    // Frames averaged for the rate.
    int sampleFrames = 60;

    // Frames per second over the last samples; 0 before the first frame.
    float AverageFps() const;
    float LastFrameMilliseconds() const { return lastFrameSeconds_ * 1000.0f; }
    long long MeasuredFrames() const { return frames_; }

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    float windowSeconds_ = 0.0f;
    int windowFrames_ = 0;
    float averageFps_ = 0.0f;
    float lastFrameSeconds_ = 0.0f;
    long long frames_ = 0;
};

}  // namespace pev::engine
