#pragma once

#include "platform/di/installer.h"
#include "platform/engine/ref.h"

namespace pev {

class ConceptReferenceHolder;

// The room content service for the whole run, built with the room list.
class ConceptAssetLoaderInstaller : public di::ComponentInstaller {
  public:
    engine::Ref<ConceptReferenceHolder> _conceptReferenceHolder;

    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
