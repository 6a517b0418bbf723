#include "app/installers/ads_analytics/game_scene_level_design_event_sender_installer.h"

#include "ads_analytics/handlers/daily_event_analytics_event_handler.h"
#include "ads_analytics/level_design_event_sender.h"
#include "platform/di/container.h"

namespace pev {

void GameSceneLevelDesignEventSenderInstaller::InstallBindings(di::Container& Container) {
    // Both are bound with IDisposable so that the scene's container ends them with the level.
    Container.BindInterfacesAndSelfTo<Vared3ALevelDesignEventSender>().AsSingle().NonLazy();
    Container.BindInterfacesAndSelfTo<DailyEventLevelDesignEvent>().AsSingle().NonLazy();
}

}  // namespace pev
