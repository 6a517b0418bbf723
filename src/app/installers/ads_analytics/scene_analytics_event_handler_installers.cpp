/*
 * Binds the analytics handlers of the level scene and of the map scene, each scene with its own
 * set. Two helpers fix when they are made: scene handlers are created with the container so that
 * they exist from the start, while the store-open sender waits for its first request. Mediation,
 * popup and store-open types appear in both sets, so each scene's container makes its own
 * instance.
 */
#include "app/installers/ads_analytics/scene_analytics_event_handler_installers.h"

#include "ads_analytics/handlers/booster_usage_event_senders.h"
#include "ads_analytics/handlers/daily_event_analytics_event_handler.h"
#include "ads_analytics/handlers/mediation_event_handler.h"
#include "ads_analytics/handlers/popup_events_handler.h"
#include "ads_analytics/handlers/virtual_currency_event_handler.h"
#include "live_features/rewarded_campaign/analytics/campaign_system_events.h"
#include "meta/share/share_analytics_event_handler.h"
#include "platform/di/container.h"
#include "purchases/store_open_event_sender.h"

namespace pev {

namespace {
// Each scene has its own sender, made when first asked for.
void BindStoreOpenEventSender(di::Container& container) {
    container.BindInterfacesAndSelfTo<StoreOpenEventSender>().AsSingle().Lazy();
}

// Made with the scene and disposed with it.
template <class T>
void BindSceneHandler(di::Container& container) {
    // The interfaces are bound along with the type, so that a handler with IDisposable is ended
    // together with its container.
    container.BindInterfacesAndSelfTo<T>().AsSingle().NonLazy();
}
}  // namespace

void GameSceneAnalyticsEventHandlerInstaller::InstallBindings(di::Container& Container) {
    BindSceneHandler<MediationEventHandler>(Container);
    BindSceneHandler<VirtualCurrencyGameSceneEventHandler>(Container);
    BindStoreOpenEventSender(Container);
    BindSceneHandler<BoosterUsageEventSenderVared3A>(Container);
    BindSceneHandler<PopupEventsHandler>(Container);
}

void MapSceneAnalyticsEventHandlerInstaller::InstallBindings(di::Container& Container) {
    BindSceneHandler<MediationEventHandler>(Container);
    BindSceneHandler<VirtualCurrencyMapSceneEventHandler>(Container);
    BindStoreOpenEventSender(Container);
    // Lazy, unlike the scene handlers around it: it exists only once something resolves it, so it
    // cannot have noticed anything that happened in the scene before that.
    Container.BindInterfacesAndSelfTo<CampaignSystemEventSender>().AsSingle().Lazy();
    BindSceneHandler<PopupEventsHandler>(Container);
    BindSceneHandler<DailyEventAnalyticsEventHandler>(Container);
    BindSceneHandler<ShareAnalyticsEventHandler>(Container);
}

}  // namespace pev
