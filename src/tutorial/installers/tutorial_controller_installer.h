#pragma once

#include "platform/di/installer.h"
#include "platform/engine/ref.h"
#include "tutorial/tutorial_controller.h"

namespace pev {

// The level scene's tutorial controller: the editor-set instance, as its interfaces and
// itself, single, created when first asked for.
class TutorialControllerInstaller : public di::ComponentInstaller {
  public:
    static constexpr const char* kTypeName = "TutorialControllerInstaller";

    engine::Ref<TutorialControllerBase> tutorialControllerBase;

    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
