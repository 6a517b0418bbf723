#pragma once

#include "platform/di/installer.h"

namespace pev {

// The decoration progress, read once while the project container is built. The screens
// that know only the current room take the same model as IConceptDataModel.
class ConceptDataModelInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
