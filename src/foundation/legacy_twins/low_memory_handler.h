#pragma once

#include "platform/base/event.h"
#include "platform/engine/behaviour.h"

// The shared utilities' low-memory handler, with a frame rate per platform and optional
// clean-ups. The game's own handler is pev::LowMemoryHandler.
namespace pev::common {

class LowMemoryHandler : public engine::Behaviour {
  public:
    static constexpr const char* kInitializing = "Initializing LowMemoryListener";
    static constexpr const char* kMemoryLow = "Memory is low, begin clean up...";

    int _defaultFpsOnLowMemory = 60;
    int _androidFpsOnLowMemory = 45;
    int _iosFpsOnLowMemory = 60;
    bool _gcCollectOnLowMemory = true;
    bool _unloadAssetsOnLowMemory = false;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnLowMemory();
    Subscription lowMemory_;
};

}  // namespace pev::common
