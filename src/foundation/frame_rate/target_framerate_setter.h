#pragma once

#include "platform/engine/behaviour.h"

namespace pev {

// Picks the frame rate by the device's memory when created.
class TargetFramerateSetter : public engine::Behaviour {
  public:
    // Devices with less system memory than this (in MB) get the low-memory rate.
    static constexpr int kLowMemoryThresholdMb = 3000;

    int targetFramerate = 60;
    int lowMemoryTargetFramerate = 30;

    // Stores the rate and sets it as the engine's target frame rate.
    void SetFramerate(int frameRate);

  protected:
    void Awake() override;
};

}  // namespace pev
