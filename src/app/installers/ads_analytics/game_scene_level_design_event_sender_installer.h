#pragma once

#include "platform/di/installer.h"

namespace pev {

// The level scene's level-design sender: made with the scene and disposed with it, so each
// level is reported by exactly one sender.
class GameSceneLevelDesignEventSenderInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
