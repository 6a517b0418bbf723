#include "app/installers/ui/haptic_installers.h"

#include "platform/di/container.h"
#include "ui/haptics/gameplay_haptic_controller.h"

namespace pev {

void GameplayHapticControllerInstaller::InstallBindings(di::Container& Container) {
    Container.Bind<GameplayHapticController>().AsSingle().NonLazy();
}

void GamePlayHapticDataInstaller::InstallBindings(di::Container& Container) {
    // An unset table is logged by the binding and nothing is bound: callers find no presets.
    Container.Bind<GamePlayHapticDataHolder>()
        .FromInstance(gamePlayHapticDataHolder)
        .AsSingle()
        .NonLazy();
}

}  // namespace pev
