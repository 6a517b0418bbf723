#pragma once

#include "platform/di/installer.h"

namespace pev {

// The level scene's readers for the level popups' views: the level's goals and the finished
// level's stars. Each yields to a binding made earlier in the same container.
class LevelViewSourcesInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
