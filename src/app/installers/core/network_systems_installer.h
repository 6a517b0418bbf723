#pragma once

#include "platform/di/installer.h"
#include "platform/engine/ref.h"

namespace pev {

class InternetConnectionListener;
class NetworkTimeManager;

// Connectivity and the game clock: the two long-lived components found in the loaded scenes,
// bound from those instances. The clock counts the core model's tester flag at each call, so
// a later switch of the flag is followed. Needs the core model bound before it runs.
class NetworkSystemsInstaller : public di::ComponentInstaller {
  public:
    static constexpr const char* kMissingComponent =
        "NetworkSystemsInstaller | No {0} in the loaded scenes; it is not bound.";

    void InstallBindings(di::Container& Container) override;

  private:
    engine::Ref<InternetConnectionListener> _connectionChecker;
    engine::Ref<NetworkTimeManager> _networkTimeManager;
};

}  // namespace pev
