/*
 * Binds the top bar's logic, its view and a marker component looked up on that view. The marker
 * comes last, so when it is absent the two earlier bindings stay in place.
 */
#include "gameplay/installers/game_top_bar_installer.h"

#include "gameplay/topbar/game_top_bar.h"
#include "gameplay/topbar/timer_group_referencer.h"
#include "platform/di/container.h"
#include "platform/engine/debug.h"

namespace pev {

void GameTopBarInstaller::InstallBindings(di::Container& Container) {
    Container.BindInterfacesAndSelfTo<GameTopBar>().AsSingle().NonLazy();
    Container.Bind<GameTopBarUI>().FromInstance(gameTopBarUI).AsSingle();
    TimerGroupReferencer* marker =
        gameTopBarUI ? gameTopBarUI->GetComponent<TimerGroupReferencer>() : nullptr;
    // An unset view yields a null marker too, so both cases log the same error.
    if (marker == nullptr) {
        engine::Debug::LogError(
            "GameTopBarInstaller | The top bar view has no TimerGroupReferencer.");
        return;
    }
    Container.Bind<TimerGroupReferencer>().FromInstance(marker).AsSingle().NonLazy();
}

}  // namespace pev
