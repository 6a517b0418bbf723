#pragma once

#include "platform/di/installer.h"

namespace pev {

// The life system of the whole app: the provider of both player-data copies and the
// controller, one each.
class LifeSystemInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
