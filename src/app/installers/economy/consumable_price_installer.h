#pragma once

#include "platform/di/installer.h"

namespace pev {

// The coin prices: loaded from the cache or the built-in "ConsumablePrice" at once, replaced
// by a newer complete remote copy; nobody waits for them.
class ConsumablePriceInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
