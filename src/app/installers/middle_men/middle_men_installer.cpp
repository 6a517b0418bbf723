#include "app/installers/middle_men/middle_men_installer.h"

#include "ads_analytics/handlers/battle_pass_event_handler.h"
#include "economy/contracts/i_battle_pass_controller.h"
#include "economy/life/battle_pass_life_system_middle_man.h"
#include "economy/life/life_controller.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"

namespace pev {

void MiddleMenInstaller::InstallBindings(di::Container& Container) {
    // Until the live events bind their battle pass, one that never fires stands in.
    Container.Bind<IBattlePassController>()
        .To<BattlePassControllerStandIn>()
        .AsSingle()
        .IfNotBound();
    Container.BindInterfacesAndSelfTo<BattlePassLifeSystemMiddleMan>().AsSingle().NonLazy();
    Container.BindInterfacesAndSelfTo<BattlePassEventHandler>().AsSingle().NonLazy();
}

}  // namespace pev
