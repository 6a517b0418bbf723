/*
 * Registers the unlock configuration as a remote data set with its persistent file, remote key and
 * resource path, then binds the unlock manager and the level-number validator as single instances.
 */
#include "app/installers/core/level_unlocker_installer.h"

#include "app/installers/binding_idioms.h"
#include "platform/di/container.h"
#include "startup/bundles/level_number_validator.h"
#include "startup/levels/level_unlock_manager.h"

namespace pev {

void LevelUnlockerInstaller::InstallBindings(di::Container& Container) {
    BindingIdioms::BindRemoteDataInitializer<LevelUnlockConfigInitializer>(
        Container, LevelUnlockConfigInitializer::kPersistentFileName,
        LevelUnlockConfigInitializer::kRemoteConfigKey,
        LevelUnlockConfigInitializer::kResourcesFilePath);
    // Not marked NonLazy, so the binding itself does not force the manager into being.
    Container.BindInterfacesAndSelfTo<LevelUnlockManager>().AsSingle();
    Container.Bind<LevelNumberValidator>().AsSingle().Lazy();
}

}  // namespace pev
