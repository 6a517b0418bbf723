#pragma once

#include "platform/di/installer.h"

namespace pev {

// The shown-tutorials list, read once while the container is built and shared by every
// consumer for the rest of the run.
class TutorialDataModelInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
