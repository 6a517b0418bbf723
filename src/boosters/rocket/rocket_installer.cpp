#include "boosters/rocket/rocket_installer.h"

#include "boosters/rocket/rocket_controller.h"
#include "platform/di/container.h"
#include "platform/engine/debug.h"

namespace pev {

void RocketInstaller::InstallBindings(di::Container& Container) {
    // Without a template the volleys still mark their targets but launch nothing.
    if (!_rocketAttackPrefab) engine::Debug::LogError("RocketInstaller | No rocket template");
    Container.BindInterfacesAndSelfTo<RocketController>().AsSingle().NonLazy().WithArguments(
        _rocketAttackPrefab);
}

}  // namespace pev
