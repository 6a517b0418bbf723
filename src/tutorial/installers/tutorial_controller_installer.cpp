#include "tutorial/installers/tutorial_controller_installer.h"

#include "platform/di/container.h"
#include "platform/engine/debug.h"

namespace pev {

void TutorialControllerInstaller::InstallBindings(di::Container& Container) {
    if (!tutorialControllerBase) {
        engine::Debug::LogError("TutorialControllerInstaller | No tutorial controller is set");
        return;
    }
    Container.BindInterfacesAndSelfTo<TutorialControllerBase>()
        .FromInstance(tutorialControllerBase)
        .AsSingle();
}

}  // namespace pev
