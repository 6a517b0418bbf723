/*
 * Binds the player-data provider, the life controller and the two narrow interfaces through which
 * other systems spend and add lives.
 */
#include "economy/life/life_system_installer.h"

#include "economy/life/life_controller.h"
#include "economy/life/life_controller_life_adder.h"
#include "economy/life/life_controller_life_spender.h"
#include "economy/life/life_player_data_provider.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"

namespace pev {

void LifeSystemInstaller::InstallBindings(di::Container& Container) {
    Container.BindInterfacesAndSelfTo<LifePlayerDataProvider>().AsSingle();
    // One shared instance, so spender and adder act on the same models and period start.
    Container.Bind<LifeController>().AsSingle();
    Container.Bind<ILifeSpender>().To<LifeControllerLifeSpender>().AsSingle();
    Container.Bind<ILifeAdder>().To<LifeControllerLifeAdder>().AsSingle();
}

}  // namespace pev
