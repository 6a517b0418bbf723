#pragma once

#include <cstdint>

#include "platform/di/installer.h"

namespace pev {

// A seeded run: the shared generator is reseeded and the level spawner's generators come from
// one seeded source for the whole run, so piles repeat from run to run.
class SeededRandomInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;

    std::int32_t seed = 0;
};

}  // namespace pev
