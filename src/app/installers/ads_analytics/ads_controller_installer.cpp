/*
 * Registers the analytics, attribution, remote-configuration and ad services with the container.
 * Services get their asynchronous start either inside their factory method or in an OnInstantiated
 * hook, and in both cases nobody waits for it to finish. SDK components are cloned from editor
 * templates instead, and remote data sets are bound together with the names of their storage. The
 * template references and fetch settings are copied while the bindings are made, so they must be
 * set before InstallBindings runs.
 */
#include "app/installers/ads_analytics/ads_controller_installer.h"

#include "ads_analytics/analytics/analytics_event_default_parameter_middle_man.h"
#include "ads_analytics/analytics/game_metrics_analytics_event.h"
#include "ads_analytics/analytics/game_metrics_sdk_component.h"
#include "ads_analytics/analytics/primary_analytics_event.h"
#include "ads_analytics/attribution/attribution_app_open_and_ad_id_handler.h"
#include "ads_analytics/attribution/attribution_sdk_component.h"
#include "ads_analytics/attribution_analytics_event.h"
#include "ads_analytics/banner/banner_ads_remote_config_manager.h"
#include "ads_analytics/interstitial/interstitial_per_data.h"
#include "ads_analytics/interstitial/interstitial_show_per_time.h"
#include "ads_analytics/interstitial/interstitial_shown_model.h"
#include "ads_analytics/mediation/mediation_ads_controller.h"
#include "ads_analytics/middle_men/ad_sound_controller_from_player_settings.h"
#include "ads_analytics/remote_config/analytics_sdk_initializer.h"
#include "ads_analytics/remote_config/remote_config_service.h"
#include "ads_analytics/remote_config/social_sdk_initializer.h"
#include "ads_analytics/rewarded/rewarded_ads_remote_config_manager.h"
#include "app/installers/binding_idioms.h"
#include "platform/di/container.h"
#include "platform/di/container_extensions.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"

namespace pev {
namespace {

constexpr const char* kGameWinTag = "GameWin";
constexpr const char* kGameLoseTag = "GameLose";
// The asset key is appended directly, so the trailing space matters.
constexpr const char* kNoTokenTable = "AdsControllerInstaller | No token table at ";

// A starter or back end that begins its start as the factory hands it out.
template <class T, class... A>
std::shared_ptr<T> InstantiateAndStart(di::InjectionContext& context, A... extraArgs) {
    // The extra arguments are constructor values the caller supplies itself, such as the fetch
    // time-out.
    auto service = context.Container().Instantiate<T>(extraArgs...);
    // The service is handed out while its start may still be running, so a consumer cannot take it
    // to be ready.
    BindingIdioms::StartAndForget(*service);
    return service;
}

// An SDK component cloned from its template through the container, kept across scene loads
// from the start.
template <class T>
auto ComponentFromTemplate(engine::Ref<const engine::ObjectTemplate> prefab) {
    // The template reference is captured by value because the container may run this factory after
    // the installing call has returned.
    return [prefab](di::InjectionContext& context) -> T* {
        auto* component =
            di::ContainerExtensions::InstantiatePrefab<T>(context.Container(), prefab);
        // The single binding keeps handing out this same component, so its object must outlive the
        // scene it was cloned in. A failed clone is passed on as null.
        if (component) engine::Object::KeepAcrossSceneLoads(component->gameObject());
        return component;
    };
}

}  // namespace

void AdsControllerInstaller::InstallBindings(di::Container& Container) {
    // IInitializeAsync is bound twice in this method, here and for the social SDK, and only the
    // ids tell the two apart.
    Container.Bind<IInitializeAsync>()
        .WithId(AnalyticsSdkInitializer::kId)
        .FromMethod(
            [](di::InjectionContext& c) { return InstantiateAndStart<AnalyticsSdkInitializer>(c); })
        .AsCached()
        .NonLazy();
    // Bound without an id, so a plain request for IAnalyticsEvent gets this one; the game-metrics
    // event further down has to be asked for by its id.
    Container.Bind<IAnalyticsEvent>()
        .FromMethod(
            [](di::InjectionContext& c) { return InstantiateAndStart<PrimaryAnalyticsEvent>(c); })
        .AsCached()
        .NonLazy();
    // Both settings are copied into the factory, so changing the installer's fields afterwards has
    // no effect on the service.
    Container.Bind<IRemoteConfig>()
        .FromMethod(
            [timeout = _fetchTimeoutInMS, inEditor = _fetchInEditor](di::InjectionContext& c) {
                return InstantiateAndStart<RemoteConfigService>(c, timeout, inEditor);
            })
        .AsCached()
        .NonLazy();
    // IfNotBound leaves a provider that was bound earlier in place.
    Container.Bind<IDefaultParameterProvider>()
        .FromMethod([](di::InjectionContext& c) {
            return c.Container().Instantiate<AnalyticsEventDefaultParameterMiddleMan>();
        })
        .AsCached()
        .NonLazy()
        .IfNotBound();
    Container.Bind<AttributionSdkComponent>()
        .FromMethod(ComponentFromTemplate<AttributionSdkComponent>(_attributionSdkComponent))
        .AsSingle()
        .NonLazy();
    // The Android table serves every platform.
    if (auto* tokens = engine::AssetLibrary::Instance().Load<EventTokenCollection>(
            EventTokenCollection::kAssetKey)) {
        // The loaded asset itself is bound, not a copy, so every consumer shares one table.
        Container.Bind<EventTokenCollection>().FromInstance(tokens).AsSingle().NonLazy();
        // The container did not create this object, so its injection has to be requested
        // separately.
        Container.QueueForInject(tokens);
    } else {
        // Installation goes on after this error, but with no token table bound here.
        engine::Debug::LogError(std::string(kNoTokenTable) + EventTokenCollection::kAssetKey);
    }
    // Only the interfaces are bound, under the id, so asking for the class itself does not reach
    // this binding. The container constructs the object, which is why its start hangs on
    // OnInstantiated and not on a factory.
    Container.BindInterfacesTo<AttributionAnalyticsEvent>()
        .WithId(IAttributionAnalyticsEvent::kAttributionId)
        .AsCached()
        .NonLazy()
        .OnInstantiated([](AttributionAnalyticsEvent& e) { BindingIdioms::StartAndForget(e); });
    Container.Bind<AttributionAppOpenAndAdIDHandler>().AsSingle().NonLazy();
    Container.Bind<IInitializeAsync>()
        .WithId(SocialSdkInitializer::kId)
        .To<SocialSdkInitializer>()
        .AsCached()
        .NonLazy()
        .OnInstantiated([](SocialSdkInitializer& s) { BindingIdioms::StartAndForget(s); });
    Container.Bind<GameMetricsSdkComponent>()
        .FromMethod(ComponentFromTemplate<GameMetricsSdkComponent>(_gameMetricsSdkComponent))
        .AsSingle()
        .NonLazy();
    Container.Bind<IAnalyticsEvent>()
        .WithId(GameMetricsAnalyticsEvent::kId)
        .To<GameMetricsAnalyticsEvent>()
        .AsCached()
        .NonLazy()
        .OnInstantiated([](GameMetricsAnalyticsEvent& e) { BindingIdioms::StartAndForget(e); });

    BindingIdioms::BindRemoteDataInitializer<InterstitialShowPerDataInitializer>(
        Container, InterstitialShowPerDataInitializer::kPersistentFileName,
        InterstitialShowPerDataInitializer::kRemoteConfigKey,
        InterstitialShowPerDataInitializer::kResourcesFilePath);
    Container.Bind<IInterstitialShowCondition>()
        .FromMethod([](di::InjectionContext& c) {
            // Both tags are strings, so their order alone tells win from lose, and swapping them
            // would still compile.
            return c.Container().Instantiate<InterstitialShowPerTime>(std::string(kGameWinTag),
                                                                      std::string(kGameLoseTag));
        })
        .AsCached()
        .NonLazy();
    // Bound as the ad contract and itself, never as IInitializeAsync: the boot check does not
    // wait for ads.
    Container.BindInterfacesAndSelfTo<MediationAdsController>().AsSingle().NonLazy().OnInstantiated(
        [](MediationAdsController& a) { BindingIdioms::StartAndForget(a); });
    Container.Bind<AdSoundControllerFromPlayerSettings>()
        .FromMethod(ComponentFromTemplate<AdSoundControllerFromPlayerSettings>(_adSoundController))
        .AsSingle()
        .NonLazy();
    // The order is saved file, remote key, resource path, here "rwdscon" and then
    // "RewardedAdsData" twice. All three are plain strings, so the compiler would not notice a
    // mix-up. RewardedAdsRemoteConfigManager, bound next, takes this initializer in its
    // constructor and begins loading from it at once.
    BindingIdioms::BindRemoteDataInitializer<RewardedAdsDataInitializer>(
        Container, RewardedAdsDataInitializer::kPersistentFileName,
        RewardedAdsDataInitializer::kRemoteConfigKey,
        RewardedAdsDataInitializer::kResourcesFilePath);
    // Also as the readers' contract: the pre-level popup, the play-on and the win screen.
    Container.BindInterfacesAndSelfTo<RewardedAdsRemoteConfigManager>().AsSingle().NonLazy();
    BindingIdioms::BindModelFromProvider<InterstitialShownDataProvider, InterstitialShownModel>(
        Container);
    BindingIdioms::BindRemoteDataInitializer<BannerAdsDataInitializer>(
        Container, BannerAdsDataInitializer::kPersistentFileName,
        BannerAdsDataInitializer::kRemoteConfigKey, BannerAdsDataInitializer::kResourcesFilePath);
    // The refresh interval is a bare number the container could not resolve by itself, so it is
    // passed along explicitly.
    Container.Bind<BannerAdsRemoteConfigManager>().AsSingle().NonLazy().WithArguments(
        BannerAdsRemoteConfigManager::kDefaultRefreshMilliseconds);
}

}  // namespace pev
