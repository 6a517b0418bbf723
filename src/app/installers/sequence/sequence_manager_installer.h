#pragma once

#include "platform/di/installer.h"

namespace pev {

// The one sequence runner of the app, in the project context, so that every map scene's
// controller and freeze middle man reach the same instance.
class SequenceManagerInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
