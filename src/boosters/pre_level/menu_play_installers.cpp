/*
 * Binds the level's three pre-level controllers, each as a single shared instance under its own
 * type and its interfaces, with its template as an extra constructor argument.
 */
#include "boosters/pre_level/menu_play_installers.h"

#include "boosters/pre_level/menu_play_booster_controller.h"
#include "boosters/pre_level/menu_play_power_up_controllers.h"
#include "platform/di/container.h"

namespace pev {

void MenuPlayBoosterInstaller::InstallBindings(di::Container& Container) {
    Container.BindInterfacesAndSelfTo<MenuPlayBoosterController>()
        .AsSingle()
        .NonLazy()
        .WithArguments(_menuPlayBoosterUI);
}

// NonLazy matters here: the controller subscribes to its start signal in Constructor, so one
// created only on request could miss it.
void MenuPlayRocketControllerInstaller::InstallBindings(di::Container& Container) {
    Container.BindInterfacesAndSelfTo<MenuPlayRocketController>()
        .AsSingle()
        .NonLazy()
        .WithArguments(_menuPlayRocketUIPrefab);
}

void MenuPlayHourglassControllerInstaller::InstallBindings(di::Container& Container) {
    Container.BindInterfacesAndSelfTo<MenuPlayHourglassController>()
        .AsSingle()
        .NonLazy()
        .WithArguments(_menuPlayHourglassUIPrefab);
}

}  // namespace pev
