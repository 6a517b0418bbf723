/*
 * Ties ICanSpawnPowerUps to its Vared3A implementation as one shared instance, so callers depend
 * on the interface alone.
 */
#include "app/installers/gameplay/can_spawn_power_ups_installer.h"

#include "gameplay/level/vared3a_can_spawn_power_ups.h"
#include "platform/di/container.h"

namespace pev {

void CanSpawnPowerUpsInstaller::InstallBindings(di::Container& Container) {
    Container.Bind<ICanSpawnPowerUps>().To<Vared3ACanSpawnPowerUps>().AsSingle();
}

}  // namespace pev
