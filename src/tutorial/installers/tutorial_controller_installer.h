#pragma once

#include "platform/di/installer.h"
#include "platform/engine/ref.h"
#include "tutorial/controllers/tutorial_controller_base.h"

namespace pev {

// A scene's tutorial services: the game's references bundle wherever TutorialReferences is
// asked for (single, created with the scene), and the editor-set controller as its interfaces
// and itself (single, from the instance).
class TutorialControllerInstaller : public di::ComponentInstaller {
  public:
    static constexpr const char* kTypeName = "TutorialControllerInstaller";

    engine::Ref<TutorialControllerBase> tutorialControllerBase;

    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
