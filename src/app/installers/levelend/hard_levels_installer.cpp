/*
 * Binds the hard-level asset and the variants that choose popup names. A missing asset is logged
 * and the setup goes on, so the variants are bound in either case. Each variant is one instance
 * made with the container, reachable by its own type and its interfaces.
 */
#include "app/installers/levelend/hard_levels_installer.h"

#include "levelend/hard_levels/hard_level_variants.h"
#include "platform/di/container.h"
#include "platform/engine/debug.h"

namespace pev {

void HardLevelsInstaller::InstallBindings(di::Container& Container) {
    if (_hardLevelSO) {
        Container.Bind<HardLevelsBaseSO>().FromInstance(_hardLevelSO).AsSingle().NonLazy();
        // The asset was not made by the container, so it is queued to receive its dependencies;
        // without this its sets would not be ready for the variants.
        Container.QueueForInject(_hardLevelSO);
    } else {
        engine::Debug::LogError(
            "HardLevelsInstaller | No hard-level asset is set; every level is normal.");
    }
    // The variants stay outside the branch because the popup openers ask them even when no asset
    // is set.
    Container.BindInterfacesAndSelfTo<HardLevelPlayVariant>().AsSingle().NonLazy();
    Container.BindInterfacesAndSelfTo<HardLevelPlayOnTimeOutVariant>().AsSingle().NonLazy();
    Container.BindInterfacesAndSelfTo<HardLevelPlayOnOutOfSpaceVariant>().AsSingle().NonLazy();
    Container.BindInterfacesAndSelfTo<HardLevelRetryVariant>().AsSingle().NonLazy();
    Container.BindInterfacesAndSelfTo<HardLevelPrePlayAdsVariant>().AsSingle().NonLazy();
    Container.BindInterfacesAndSelfTo<HardLevelCrownTutorialVariant>().AsSingle().NonLazy();
    Container.BindInterfacesAndSelfTo<HardLevelPlayOnRewardedTimeOutVariant>().AsSingle().NonLazy();
    Container.BindInterfacesAndSelfTo<HardLevelPlayOnRewardedOutOfSpaceVariant>()
        .AsSingle()
        .NonLazy();
    Container.BindInterfacesAndSelfTo<HardLevelOutOfMovesPlayonVariant>().AsSingle().NonLazy();
    Container.BindInterfacesAndSelfTo<HardLevelTimeOutPlayonVariant>().AsSingle().NonLazy();
}

}  // namespace pev
