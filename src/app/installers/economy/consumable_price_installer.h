#pragma once

#include "platform/di/installer.h"

namespace pev {

// The coin prices: loaded from the cache or the built-in "ConsumablePrice" at once, replaced
// by a newer complete remote copy; nobody waits for them.
class ConsumablePriceInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

// The project's remote configuration until an ads and analytics service binds the real one:
// a fetch that has ended without success. It never shadows a binding made before it.
class OfflineRemoteConfigInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
