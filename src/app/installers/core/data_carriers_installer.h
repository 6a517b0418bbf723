#pragma once

#include "platform/di/installer.h"

namespace pev {

// The hand-over slots between scenes, one separate carrier per id. Producer and consumer of a
// hand-over both look the carrier up by its id; a carrier is made when first asked for.
class DataCarriersInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
