/*
 * Registers SequenceManager under its own type and its interfaces as one object, created without
 * waiting for a consumer.
 */
#include "app/installers/sequence/sequence_manager_installer.h"

#include "platform/di/container.h"
#include "sequence/engine/sequence_manager.h"

namespace pev {

void SequenceManagerInstaller::InstallBindings(di::Container& Container) {
    Container.BindInterfacesAndSelfTo<SequenceManager>().AsSingle().NonLazy();
}

}  // namespace pev
