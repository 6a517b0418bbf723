#include "app/installers/ads_analytics/game_scene_level_design_event_sender_installer.h"

#include "ads_analytics/level_design_event_sender.h"
#include "platform/di/container.h"

namespace pev {

void GameSceneLevelDesignEventSenderInstaller::InstallBindings(di::Container& Container) {
    Container.BindInterfacesAndSelfTo<Vared3ALevelDesignEventSender>().AsSingle().NonLazy();
}

}  // namespace pev
