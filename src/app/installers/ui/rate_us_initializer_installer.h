#pragma once

#include "platform/di/installer.h"

namespace pev {

// The rate-us settings: loaded from the cache or the built-in "RateUs" at once, replaced by
// a newer remote copy; nobody waits for them.
class RateUsInitializerInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
