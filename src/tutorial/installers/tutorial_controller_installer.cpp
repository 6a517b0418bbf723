/*
 * Binds the references bundle first, then the editor-set controller as an existing instance. With
 * no controller set it logs an error and returns, so the bundle stays bound without a controller
 * beside it.
 */
#include "tutorial/installers/tutorial_controller_installer.h"

#include "platform/di/container.h"
#include "platform/engine/debug.h"
#include "tutorial/references/vared3a_tutorial_references.h"

namespace pev {

void TutorialControllerInstaller::InstallBindings(di::Container& Container) {
    Container.Bind<TutorialReferences>().To<Vared3ATutorialReferences>().AsSingle().NonLazy();
    if (!tutorialControllerBase) {
        engine::Debug::LogError("TutorialControllerInstaller | No tutorial controller is set");
        return;
    }
    Container.BindInterfacesAndSelfTo<TutorialControllerBase>()
        .FromInstance(tutorialControllerBase)
        .AsSingle();
}

}  // namespace pev
