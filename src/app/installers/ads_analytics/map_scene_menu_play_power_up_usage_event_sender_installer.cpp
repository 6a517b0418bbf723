/*
 * Registers the menu power-up usage sender under its own type and its interfaces, created with the
 * container whether or not anything resolves it.
 */
#include "app/installers/ads_analytics/map_scene_menu_play_power_up_usage_event_sender_installer.h"

#include "ads_analytics/handlers/booster_usage_event_senders.h"
#include "platform/di/container.h"

namespace pev {

void MapSceneMenuPlayPowerUpUsageEventSenderInstaller::InstallBindings(di::Container& Container) {
    Container.BindInterfacesAndSelfTo<MenuPlayPowerUpUsageEventSender>().AsSingle().NonLazy();
}

}  // namespace pev
