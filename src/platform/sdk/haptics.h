#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/service_slot.h"

namespace pev::sdk {

// The device's vibration motor: one constant vibration of an amplitude, a frequency (the
// scale the presets are authored for) and a duration in seconds. A refused call answers false
// and is logged by the service. Main thread only.
class IHaptics : public ServiceSlot<IHaptics> {
  public:
    virtual ~IHaptics() = default;

    // Instance() is the service the game uses (ServiceSlot); without one installed, a
    // LocalHaptics is made on first use. SetInstance(nullptr) goes back to that.

    virtual bool PlayConstant(float amplitude, float frequency, float duration) = 0;
};

// A desktop has no motor: this records each vibration in order (with the game time
// it came at) and can be told to fail.
class LocalHaptics : public IHaptics {
  public:
    struct Vibration {
        float amplitude = 0;
        float frequency = 0;
        float duration = 0;
        double time = 0;  // the engine's game time when it was asked for
    };

    bool PlayConstant(float amplitude, float frequency, float duration) override;

    // A non-empty text makes every later call fail with that reason (logged); empty: works.
    void SetFailure(std::string failure) { failure_ = std::move(failure); }
    const std::vector<Vibration>& Vibrations() const { return vibrations_; }
    void Clear() { vibrations_.clear(); }

  private:
    std::string failure_;
    std::vector<Vibration> vibrations_;
};

}  // namespace pev::sdk
