#pragma once

#include "platform/base/event.h"
#include "platform/engine/behaviour.h"

namespace pev {

// The game's reaction to the system's low-memory warning: a lower frame rate and a full
// collection. Lives across scene loads.
class LowMemoryHandler : public engine::Behaviour {
  public:
    static constexpr const char* kInitializing = "Initializing LowMemoryListener";
    static constexpr const char* kMemoryLow = "Memory is low, begin clean up...";
    static constexpr int kFpsOnLowMemory = 45;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnLowMemory();
    Subscription lowMemory_;
};

}  // namespace pev
