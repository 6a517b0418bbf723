/*
 * Binds one level data provider, so requests by its own type and by its interfaces reach the same
 * object.
 */
#include "app/installers/gameplay/level_data_provider_game_installer.h"

#include "gameplay/level/vared3a_level_data_provider.h"
#include "platform/di/container.h"

namespace pev {

void LevelDataProviderGameInstaller::InstallBindings(di::Container& Container) {
    Container.BindInterfacesAndSelfTo<Vared3ALevelDataProvider>().AsSingle().NonLazy();
}

}  // namespace pev
