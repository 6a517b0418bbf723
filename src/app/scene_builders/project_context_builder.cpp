/*
 * Creates the objects that outlast single scenes and the one project object whose components are
 * the game's project-wide installers, then builds the project context from them. Installers are
 * added first, and those that need data get their assets or templates assigned straight away; the
 * context component comes after them, receives a second list of installers that are assets, and is
 * built last. Small templates holding a single component are made in code and kept in the asset
 * library under a key, while larger ones are loaded from it. The order of the calls matters,
 * because later installers rely on what earlier ones provide.
 */
#include "app/scene_builders/project_context_builder.h"

#include <memory>

#include "ads_analytics/analytics/game_metrics_sdk_component.h"
#include "ads_analytics/attribution/attribution_sdk_component.h"
#include "ads_analytics/middle_men/ad_sound_controller_from_player_settings.h"
#include "ads_analytics/middle_men/gameplay_duration_counter.h"
#include "app/installers/ads_analytics/ads_controller_installer.h"
#include "app/installers/ads_analytics/analytics_data_model_installer.h"
#include "app/installers/ads_analytics/engine_analytics_installer.h"
#include "app/installers/ads_analytics/rewarded_ad_initializers_installer.h"
#include "app/installers/ads_analytics/rewarded_ads_installer.h"
#include "app/installers/ads_analytics/ua_custom_events_installer.h"
#include "app/installers/backend/authentication_installer.h"
#include "app/installers/backend/hiro_installer.h"
#include "app/installers/backend/social_features_installer.h"
#include "app/installers/backend/user_report_installer.h"
#include "app/installers/boosters/crown_manager_installer.h"
#include "app/installers/core/animation_text_installer.h"
#include "app/installers/core/app_pause_listener_installer.h"
#include "app/installers/core/commit_hash_loader_installer.h"
#include "app/installers/core/coroutine_runner_installer.h"
#include "app/installers/core/custom_url_evaluator_installer.h"
#include "app/installers/core/data_carriers_installer.h"
#include "app/installers/core/day_change_listener_utc_installer.h"
#include "app/installers/core/engine_exception_catcher_installer.h"
#include "app/installers/core/game_time_spent_installer.h"
#include "app/installers/core/level_unlocker_installer.h"
#include "app/installers/core/loading_effect_event_handler_installer.h"
#include "app/installers/core/loading_screen_installer.h"
#include "app/installers/core/loading_to_game_manager_installer.h"
#include "app/installers/core/network_systems_installer.h"
#include "app/installers/core/scene_loader_installer.h"
#include "app/installers/core/sprite_atlas_loader_installer.h"
#include "app/installers/economy/consumable_price_installer.h"
#include "app/installers/economy/life_notification_installers.h"
#include "app/installers/levelend/hard_levels_installer.h"
#include "app/installers/levelend/level_result_installer.h"
#include "app/installers/levelend/play_on_common_installer.h"
#include "app/installers/live_events/battle_pass_config_installer.h"
#include "app/installers/live_events/battle_pass_controller_installer.h"
#include "app/installers/live_events/daily_event_event_installer.h"
#include "app/installers/live_events/daily_event_manager_installer.h"
#include "app/installers/live_events/live_event_installer.h"
#include "app/installers/live_events/local_notification_battle_pass_installers.h"
#include "app/installers/live_events/local_notification_daily_event_installer.h"
#include "app/installers/live_events/local_notification_win_streak_installer.h"
#include "app/installers/live_events/win_streak_installer.h"
#include "app/installers/live_features/campaign_theme_installer.h"
#include "app/installers/live_features/endless_treasure_installers.h"
#include "app/installers/live_features/piggy_bank_installers.h"
#include "app/installers/live_features/rewarded_campaign_system_installer.h"
#include "app/installers/maintenance/maintenance_adapter_installer.h"
#include "app/installers/meta/concept_asset_loader_installer.h"
#include "app/installers/meta/concept_data_model_installer.h"
#include "app/installers/meta/meta_reward_system_installer.h"
#include "app/installers/middle_men/middle_men_installer.h"
#include "app/installers/offers/banner_system_installers.h"
#include "app/installers/offers/offer_system_project_installer.h"
#include "app/installers/offers/tier_system_project_installer.h"
#include "app/installers/purchases/iap_controller_installer.h"
#include "app/installers/purchases/remove_ads_campaign_installer.h"
#include "app/installers/purchases/remove_ads_initializer_installer.h"
#include "app/installers/reward_features/daily_reward_installers.h"
#include "app/installers/reward_features/shop_rewards_installer.h"
#include "app/installers/sequence/sequence_manager_installer.h"
#include "app/installers/signal_bus_mono_installer.h"
#include "app/installers/tutorial/daily_reward_tutorial_name_installer.h"
#include "app/installers/tutorial/tutorial_data_model_installer.h"
#include "app/installers/tutorial/tutorials_container_installers.h"
#include "app/installers/ui/audio_manager_installer.h"
#include "app/installers/ui/haptic_installers.h"
#include "app/installers/ui/notification_installers.h"
#include "app/installers/ui/rate_us_initializer_installer.h"
#include "economy/life/life_system_installer.h"
#include "foundation/connectivity/internet_connection_listener.h"
#include "foundation/installers/player_data_installer.h"
#include "foundation/lifecycle/app_pause_listener.h"
#include "foundation/network_time/day_change_listener_utc.h"
#include "foundation/network_time/network_time_manager.h"
#include "levelend/level_exit/on_level_exit_try_spend_life_installer.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ui/event_system.h"
#include "purchases/products/kestrova_products.h"
#include "purchases/remove_ads/remove_ads_campaign_data.h"
#include "qa/installers/qa_logger_installer.h"
#include "qa/installers/test_user_guard_installer.h"
#include "startup/contexts/pev_project_context.h"
#include "ui/notifications/remote_notification_registration.h"
#include "ui/views/concept_references.h"

namespace pev {
namespace {

// Asset library keys. The day-change and app-pause templates are made in code by
// OneComponentTemplate when their key is not loaded yet; the loading screen and the animation text
// go straight to LoadTemplate, so those two have to exist as assets.
constexpr const char* kDayChangeListenerTemplate = "time/DayChangeListenerUtc";
constexpr const char* kAppPauseListenerTemplate = "app/AppPauseListener";
constexpr const char* kLoadingScreenTemplate = "loading/LoadingScreen";
constexpr const char* kAnimationTextTemplate = "ui/AnimationTextPrefab";

// A template that is nothing but one component is made here rather than shipped; the asset
// library keeps it for the run like any loaded template.
template <class T>
engine::Ref<const engine::ObjectTemplate> OneComponentTemplate(const char* key, const char* name) {
    // The key alone decides what comes back. With "app/AppPauseListener", the first call finds
    // nothing loaded, makes a template named "AppPauseListener" and adds it; a later call with the
    // same key returns that template, and its T and `name` go unused. Two component types must
    // therefore never share a key.
    auto& library = engine::AssetLibrary::Instance();
    if (library.IsLoaded(key))
        return engine::Ref<const engine::ObjectTemplate>(library.LoadTemplate(key));
    auto prefab = engine::ObjectTemplate::Create(name);
    // T is default-constructed here, so it needs a default constructor and starts with its default
    // field values. A component that needs values set on the template cannot go through this
    // helper unchanged.
    engine::TemplateCloner::AttachDetached(*prefab->root(), std::make_unique<T>());
    // `prefab` is given up to the library by the move, so the template has to be reached through
    // the pointer that Add returns. The cast narrows that pointer to a template and gives null if
    // the stored object is of another type.
    return engine::Ref<const engine::ObjectTemplate>(
        dynamic_cast<const engine::ObjectTemplate*>(library.Add(key, std::move(prefab))));
}

// Loads through the base type, so one helper serves the different kinds of notification content.
// The key comes from the installer that will use the content, which keeps each pairing in one
// place.
engine::Ref<LocalNotificationContentBaseSo> NotificationContent(const char* key) {
    return engine::Ref<LocalNotificationContentBaseSo>(
        engine::AssetLibrary::Instance().Load<LocalNotificationContentBaseSo>(key));
}

}  // namespace

// Meant to be called once per run: each call creates a new project object and new listener
// objects. The loop and the runtime are not used until the final Build call; everything before it
// only prepares objects, installers and their data. A new installer belongs after those whose
// services it needs and before the context is built.
PevProjectContext* BuildProjectContext(engine::FrameLoop& loop, engine::Runtime& runtime) {
    // The network installer finds these two in the loaded scenes; each keeps its own object
    // across scene loads as it wakes.
    engine::GameObject::Create("InternetConnectionListener")
        ->AddComponent<InternetConnectionListener>();
    engine::GameObject::Create("NetworkTimeManager")->AddComponent<NetworkTimeManager>();

    // One event system for the whole run, so every scene routes pointers to its UI.
    engine::Object::KeepAcrossSceneLoads(engine::EventSystem::EnsureExists()->gameObject());

    // The installers share this one object as components, so the order of the AddComponent calls
    // below is also their order on the object. Moving a line is a change of behaviour, not of
    // layout.
    auto* object = engine::GameObject::Create("ProjectContext");
    // The signal bus first and the player's models next: later installers' services take
    // both in their constructors, and the network installer reads the core model.
    object->AddComponent<SignalBusMonoInstaller>();
    object->AddComponent<PlayerDataInstaller>();
    // Before anything reads the test-user flag.
    object->AddComponent<TestUserGuardInstaller>();
    object->AddComponent<AnalyticsDataModelInstaller>();
    object->AddComponent<ConceptDataModelInstaller>();
    // The pattern used for most installers with data: add the installer, then assign its asset
    // through the returned pointer. The field is still unset while AddComponent runs, so an
    // installer can count on it only from the context's Build onwards. From C++17 on, the right
    // side of such an assignment is evaluated first, so the asset is loaded before the installer
    // is added.
    object->AddComponent<ConceptAssetLoaderInstaller>()->_conceptReferenceHolder =
        engine::Ref<ConceptReferenceHolder>(
            engine::AssetLibrary::Instance().Load<ConceptReferenceHolder>(
                ConceptReferenceHolder::kAssetName));
    object->AddComponent<MetaRewardSystemInstaller>();
    object->AddComponent<CrownManagerInstaller>();
    // Kept in a local because three templates are assigned to it. Each is a template made in code,
    // not a live component: nothing here creates an instance of them.
    auto* ads = object->AddComponent<AdsControllerInstaller>();
    // The template's key belongs to the installer and the object's name to the component, so a
    // rename of either is made there and not here.
    ads->_attributionSdkComponent = OneComponentTemplate<AttributionSdkComponent>(
        AdsControllerInstaller::kAttributionSdkTemplate, AttributionSdkComponent::kObjectName);
    ads->_gameMetricsSdkComponent = OneComponentTemplate<GameMetricsSdkComponent>(
        AdsControllerInstaller::kGameMetricsSdkTemplate, "GameMetricsSdk");
    ads->_adSoundController = OneComponentTemplate<AdSoundControllerFromPlayerSettings>(
        AdsControllerInstaller::kAdSoundControllerTemplate, "AdSoundController");
    object->AddComponent<RewardedAdInitializersInstaller>()->rewardedAdPrePlayRewards =
        engine::Ref<PreGamePlayObjects>(engine::AssetLibrary::Instance().Load<PreGamePlayObjects>(
            RewardedAdInitializersInstaller::kDefaultRewards));
    object->AddComponent<RewardedAdsInstaller>();
    object->AddComponent<RewardedCampaignSystemInstaller>();
    // The field takes a template and not a counter, so the duration counter does not exist yet at
    // this point; the installer only gets what it needs to make one.
    object->AddComponent<UACustomEventsInstaller>()->_gameplayDurationCounter =
        OneComponentTemplate<GameplayDurationCounter>(UACustomEventsInstaller::kDefaultTemplate,
                                                      "GameplayDurationCounter");
    object->AddComponent<LiveEventInstaller>();
    object->AddComponent<DailyEventEventInstaller>();
    object->AddComponent<RemoveAdsInitializerInstaller>();
    object->AddComponent<TierSystemProjectInstaller>();
    object->AddComponent<OfferSystemProjectInstaller>();
    // Here the asset's key is defined by the data type and not by the installer, as it is for the
    // concept reference holder and the hard levels.
    object->AddComponent<DailyEventManagerInstaller>()->dailyEventTypesPlaceHolder =
        engine::Ref<DailyEventTypesPlaceHolder>(
            engine::AssetLibrary::Instance().Load<DailyEventTypesPlaceHolder>(
                DailyEventTypesPlaceHolder::kAssetName));
    object->AddComponent<QALoggerInstaller>();
    object->AddComponent<EngineExceptionCatcherInstaller>();
    object->AddComponent<SceneLoaderInstaller>();
    object->AddComponent<CommitHashLoaderInstaller>();
    object->AddComponent<CoroutineRunnerInstaller>();
    // The catalogue is loaded as its concrete type and stored as the generic product catalogue of
    // consumables, so the installer depends only on the generic one. Of the installer's fields,
    // only the Android catalogue is assigned here.
    object->AddComponent<IAPControllerInstaller>()->productCatalogAndroid =
        engine::Ref<IAPProductCatalog<ConsumableData>>(
            engine::AssetLibrary::Instance().Load<KestrovaIAPProductCatalog>(
                KestrovaIAPProductCatalog::kAssetKey));
    object->AddComponent<RemoveAdsCampaignInstaller>()->_removeAdsCampaignData =
        engine::Ref<RemoveAdsCampaignData>(
            engine::AssetLibrary::Instance().Load<RemoveAdsCampaignData>(
                RemoveAdsCampaignInstaller::kCampaignDataKey));
    object->AddComponent<CampaignThemeInstaller>()->campaignDatas =
        engine::Ref<CampaignThemeDataSO>(engine::AssetLibrary::Instance().Load<CampaignThemeDataSO>(
            CampaignThemeInstaller::kCampaignDataKey));
    object->AddComponent<EngineAnalyticsInstaller>();
    object->AddComponent<NotificationCenterLocalInstaller>();
    // A template made in code again, under the installer's own default key. The local notification
    // centre is a separate installer just above and takes no data here.
    object->AddComponent<RemoteNotificationRegistrationInstaller>()
        ->remoteNotificationRegistration = OneComponentTemplate<RemoteNotificationRegistration>(
        RemoteNotificationRegistrationInstaller::kDefaultTemplate,
        "RemoteNotificationRegistration");
    object->AddComponent<AudioManagerInstaller>()->_gameAudio = engine::Ref<GameAudio>(
        engine::AssetLibrary::Instance().Load<GameAudio>(AudioManagerInstaller::kDefaultGameAudio));
    object->AddComponent<GameplayHapticControllerInstaller>();
    object->AddComponent<NetworkSystemsInstaller>();
    // The key is a constant of this file, unlike the templates above, whose keys come from their
    // installers. The same holds for the pause listener that follows.
    object->AddComponent<DayChangeListenerUtcInstaller>()->dayChangeListenerUtc =
        OneComponentTemplate<DayChangeListenerUtc>(kDayChangeListenerTemplate,
                                                   "DayChangeListenerUtc");
    object->AddComponent<AppPauseListenerInstaller>()->appPauseListener =
        OneComponentTemplate<AppPauseListener>(kAppPauseListenerTemplate, "AppPauseListener");
    object->AddComponent<CustomUrlEvaluatorInstaller>();
    object->AddComponent<DataCarriersInstaller>();
    object->AddComponent<GameTimeSpentInstaller>();
    object->AddComponent<LoadingEffectEventHandlerInstaller>();
    // The loading screen is more than one component, so it is loaded as an asset. The reference
    // has the same type as the ones from OneComponentTemplate, so a template can move from one way
    // of making it to the other without a change to its installer.
    object->AddComponent<LoadingScreenInstaller>()->loadingScreenPrefab =
        engine::Ref<const engine::ObjectTemplate>(
            engine::AssetLibrary::Instance().LoadTemplate(kLoadingScreenTemplate));
    object->AddComponent<LoadingToGameManagerInstaller>();
    object->AddComponent<SpriteAtlasLoaderInstaller>();
    object->AddComponent<AnimationTextInstaller>()->AnimationTextPrefab =
        engine::Ref<const engine::ObjectTemplate>(
            engine::AssetLibrary::Instance().LoadTemplate(kAnimationTextTemplate));
    object->AddComponent<LifeSystemInstaller>();
    object->AddComponent<ConsumablePriceInstaller>();
    object->AddComponent<LevelUnlockerInstaller>();
    object->AddComponent<RateUsInitializerInstaller>();
    object->AddComponent<TutorialDataModelInstaller>();
    object->AddComponent<TutorialsContainerRemoteInitializerInstaller>();
    object->AddComponent<BattlePassControllerInstaller>();
    object->AddComponent<ShopRewardsInstaller>();
    object->AddComponent<DailyRewardInstaller>();
    // Both the test and the production settings are loaded on every run, and no choice between
    // them is made here. An asset missing for one environment therefore concerns builds that use
    // the other as well.
    auto* hiro = object->AddComponent<HiroInstaller>();
    hiro->testParams = engine::Ref<NakamaModuleDataSO>(
        engine::AssetLibrary::Instance().Load<NakamaModuleDataSO>(HiroInstaller::kTestSettingsKey));
    hiro->prodParams =
        engine::Ref<NakamaModuleDataSO>(engine::AssetLibrary::Instance().Load<NakamaModuleDataSO>(
            HiroInstaller::kProductionSettingsKey));
    // A single token asset is assigned next to the two sets of settings; it is not split by
    // environment.
    hiro->_authTokens = engine::Ref<NakamaAuthTokens>(
        engine::AssetLibrary::Instance().Load<NakamaAuthTokens>(NakamaAuthTokens::kAssetKey));
    object->AddComponent<AuthenticationInstaller>();
    object->AddComponent<SocialFeaturesInstaller>();
    object->AddComponent<UserReportInstaller>();
    object->AddComponent<MiddleMenInstaller>();
    object->AddComponent<SequenceManagerInstaller>();
    object->AddComponent<PlayOnCommonInstaller>();
    object->AddComponent<BannerSystemProjectInstaller>();
    object->AddComponent<LevelResultInstaller>();
    object->AddComponent<WinStreakInstaller>();
    // The treasure's schedule, then its live event, data controller and hub, in that order.
    object->AddComponent<EndlessTreasureLiveEventInstaller>();
    object->AddComponent<EndlessTreasureInstaller>();
    object->AddComponent<EndlessTreasureSystemControllerInstaller>();
    // Loaded and stored through the base type, so the asset behind the default key can be of a
    // different derived type without a change here.
    object->AddComponent<HardLevelsInstaller>()->_hardLevelSO = engine::Ref<HardLevelsBaseSO>(
        engine::AssetLibrary::Instance().Load<HardLevelsBaseSO>(HardLevelsBaseSO::kDefaultAsset));
    // The field and its type share a name: after the arrow it is the installer's member, inside
    // the angle brackets it is the type. The config installer is added ahead of the piggy bank's
    // controller installer.
    object->AddComponent<PiggyBankConfigInstaller>()->PiggyBankConfig =
        engine::Ref<PiggyBankConfig>(engine::AssetLibrary::Instance().Load<PiggyBankConfig>(
            PiggyBankConfigInstaller::kDefaultConfig));
    object->AddComponent<PiggyBankControllerInstaller>();
    object->AddComponent<MaintenanceAdapterInstaller>();
    object->AddComponent<OnLevelExitTrySpendLifeInstaller>();
    // From here on, ten local notification installers each get their content in the same way: the
    // field has the same name in each, and the key is the installer's own kDefaultContent. When
    // adding another, take the key from the same installer as the field, since a content asset of
    // the wrong notification would still fit the type.
    object->AddComponent<LocalNotificationFullLifeInstaller>()->localNotificationContentBaseSo =
        NotificationContent(LocalNotificationFullLifeInstaller::kDefaultContent);
    object->AddComponent<LocalNotificationNewLifeInstaller>()->localNotificationContentBaseSo =
        NotificationContent(LocalNotificationNewLifeInstaller::kDefaultContent);
    object->AddComponent<LocalNotificationWinStreakInstaller>()->localNotificationContentBaseSo =
        NotificationContent(LocalNotificationWinStreakInstaller::kDefaultContent);
    object->AddComponent<LocalNotificationDailyEventInstaller>()->localNotificationContentBaseSo =
        NotificationContent(LocalNotificationDailyEventInstaller::kDefaultContent);
    object->AddComponent<LocalNotificationEndlessTreasureInstaller>()
        ->localNotificationContentBaseSo =
        NotificationContent(LocalNotificationEndlessTreasureInstaller::kDefaultContent);
    object->AddComponent<LocalNotificationPiggyBankInstaller>()->localNotificationContentBaseSo =
        NotificationContent(LocalNotificationPiggyBankInstaller::kDefaultContent);
    object->AddComponent<LocalNotificationDailyRewardInstaller>()->localNotificationContentBaseSo =
        NotificationContent(LocalNotificationDailyRewardInstaller::kDefaultContent);
    object->AddComponent<LocalNotificationBattlePassFinishInstaller>()
        ->localNotificationContentBaseSo =
        NotificationContent(LocalNotificationBattlePassFinishInstaller::kDefaultContent);
    object->AddComponent<LocalNotificationBattlePassStartInstaller>()
        ->localNotificationContentBaseSo =
        NotificationContent(LocalNotificationBattlePassStartInstaller::kDefaultContent);
    object->AddComponent<LocalNotificationBattlePassUnclaimedInstaller>()
        ->localNotificationContentBaseSo =
        NotificationContent(LocalNotificationBattlePassUnclaimedInstaller::kDefaultContent);
    // Added after the component installers, but not built yet: its list of asset installers has to
    // be filled first.
    auto* context = object->AddComponent<PevProjectContext>();
    // The editor lists of the project: the level's haptic table, the welcome-back series and
    // the tutorial containers and name, the battle pass's config.
    auto& assets = engine::AssetLibrary::Instance();
    // These installers are assets and not components, so they are not on the project object and
    // reach the context only through this list. Each is loaded as its own type and stored as the
    // common base. The five entries keep the order in which they are pushed.
    context->dataAssetInstallers.push_back(engine::Ref<di::DataAssetInstaller>(
        assets.Load<GamePlayHapticDataInstaller>(GamePlayHapticDataInstaller::kDefaultAsset)));
    context->dataAssetInstallers.push_back(
        engine::Ref<di::DataAssetInstaller>(assets.Load<LocalNotificationWelcomeBackInstaller>(
            LocalNotificationWelcomeBackInstaller::kDefaultAsset)));
    context->dataAssetInstallers.push_back(
        engine::Ref<di::DataAssetInstaller>(assets.Load<TutorialsContainerLoaderInstaller>(
            TutorialsContainerLoaderInstaller::kDefaultAsset)));
    context->dataAssetInstallers.push_back(
        engine::Ref<di::DataAssetInstaller>(assets.Load<DailyRewardTutorialNameInstaller>(
            DailyRewardTutorialNameInstaller::kDefaultAsset)));
    // The battle pass is split over both kinds: its controller installer is a component added
    // above, while its config comes in through this list. Dropping this entry would leave the
    // controller installer in place without the config that goes with it.
    context->dataAssetInstallers.push_back(engine::Ref<di::DataAssetInstaller>(
        assets.Load<BattlePassConfigInstaller>(BattlePassConfigInstaller::kDefaultAsset)));
    // Has to stay last: by now the installers are on the object, their fields are assigned and the
    // asset list is complete. Anything added or assigned after this call would not be there while
    // the context is being built.
    context->Build(&loop, &runtime);
    return context;
}

}  // namespace pev
