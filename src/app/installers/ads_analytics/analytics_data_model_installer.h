#pragma once

#include "platform/di/installer.h"

namespace pev {

// The analytics attribution model; its file is read (and, for a new player, written) while
// the container is built.
class AnalyticsDataModelInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
