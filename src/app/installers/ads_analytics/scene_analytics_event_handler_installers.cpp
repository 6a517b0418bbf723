#include "app/installers/ads_analytics/scene_analytics_event_handler_installers.h"

#include "platform/di/container.h"
#include "purchases/store_open_event_sender.h"

namespace pev {

namespace {
// Each scene has its own sender, made when first asked for.
void BindStoreOpenEventSender(di::Container& container) {
    container.BindInterfacesAndSelfTo<StoreOpenEventSender>().AsSingle().Lazy();
}
}  // namespace

void GameSceneAnalyticsEventHandlerInstaller::InstallBindings(di::Container& Container) {
    BindStoreOpenEventSender(Container);
}

void MapSceneAnalyticsEventHandlerInstaller::InstallBindings(di::Container& Container) {
    BindStoreOpenEventSender(Container);
}

}  // namespace pev
