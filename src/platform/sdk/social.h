#pragma once

#include <functional>

#include "platform/sdk/service_slot.h"

namespace pev::sdk {

// The social SDK (the SDK starter calls it): initialise once, with a completion callback and a
// callback for the game's visibility while the SDK shows its own screens, then report the
// app's activation. Main thread only.
class ISocialSdk : public ServiceSlot<ISocialSdk> {
  public:
    virtual ~ISocialSdk() = default;
    virtual bool IsInitialized() const = 0;
    // Both callbacks come later on the main thread; the visibility one with whether the game
    // is shown.
    virtual void Initialize(std::function<void()> onInitComplete,
                            std::function<void(bool isGameShown)> onVisibilityChanged) = 0;
    virtual void ActivateApp() = 0;
};

}  // namespace pev::sdk
