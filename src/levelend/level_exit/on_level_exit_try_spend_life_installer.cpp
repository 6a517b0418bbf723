/*
 * Binds the life rule as a single, non-lazy instance, because it hears no signal until its
 * constructor has subscribed.
 */
#include "levelend/level_exit/on_level_exit_try_spend_life_installer.h"

#include "levelend/level_exit/on_level_exit_try_spend_life.h"
#include "platform/di/container.h"

namespace pev {

void OnLevelExitTrySpendLifeInstaller::InstallBindings(di::Container& Container) {
    Container.BindInterfacesAndSelfTo<OnLevelExitTrySpendLife>().AsSingle().NonLazy();
}

}  // namespace pev
