#pragma once

#include "platform/di/installer.h"
#include "platform/engine/ref.h"

namespace pev {

class ConceptPreviewController;

// The preview scene's room and its own tap handling; its container sits under the project
// context, beside the map's, so the room content service is the map's.
class ConceptPreviewInstaller : public di::ComponentInstaller {
  public:
    engine::Ref<ConceptPreviewController> _conceptPreviewController;

    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
