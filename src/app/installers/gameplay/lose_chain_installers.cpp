/*
 * Binds objects used when play goes on after a loss: two ticks taken from the installer's fields,
 * and a name variant the container makes itself.
 */
#include "app/installers/gameplay/lose_chain_installers.h"

#include "levelend/hard_levels/hard_level_variants.h"
#include "platform/di/container.h"

namespace pev {

void PlayOnSecondStageTicksInstaller::InstallBindings(di::Container& Container) {
    Container.Bind<TickOutOfMovesPlayOn>().FromInstance(outOfMovesTick).AsSingle();
    Container.Bind<TickTimeoutMovesPlayOn>().FromInstance(timeoutTick).AsSingle();
}

// Not marked NonLazy, so the binding alone does not create the variant.
void GameLitePlayOnVariantInstaller::InstallBindings(di::Container& Container) {
    Container.BindInterfacesAndSelfTo<HardLevelPlayOnVariant>().AsSingle();
}

}  // namespace pev
