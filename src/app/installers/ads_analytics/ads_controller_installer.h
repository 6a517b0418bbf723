#pragma once

#include "platform/di/installer.h"

namespace pev {

// The project's ad service: the local one (no ad ever ready) until an ad network is linked.
class AdsControllerInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
