#include "app/installers/meta/dialogue_installer.h"

#include "platform/di/container.h"

namespace pev {

void DialogueInstaller::InstallBindings(di::Container& Container) {
    // An unset database is logged by the binding; the checker then finds no dialogue.
    Container.Bind<DialogueDatabase>().FromInstance(_dialogueDatabase).AsSingle();
    Container.Bind<DialogueChecker>().AsSingle();
}

}  // namespace pev
