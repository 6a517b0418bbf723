/*
 * Hands the dependency injection registry the installer types that data may create by name,
 * together with the members that data may fill in. Control runs straight down one function: a type
 * goes in either as a component or as a data asset, and any Field calls chained on that statement
 * pair a string key with a pointer to a member of that type. No installer is created or run here.
 * Two calls at the end pass on to the UI and level end lists, which live in functions of their
 * own.
 */
#include "app/register_composition_types.h"

#include "app/installers/ads_analytics/ads_controller_installer.h"
#include "app/installers/ads_analytics/analytics_data_model_installer.h"
#include "app/installers/ads_analytics/engine_analytics_installer.h"
#include "app/installers/ads_analytics/game_scene_level_design_event_sender_installer.h"
#include "app/installers/ads_analytics/map_scene_menu_play_power_up_usage_event_sender_installer.h"
#include "app/installers/ads_analytics/rewarded_ad_initializers_installer.h"
#include "app/installers/ads_analytics/rewarded_ads_installer.h"
#include "app/installers/ads_analytics/scene_analytics_event_handler_installers.h"
#include "app/installers/ads_analytics/ua_custom_events_installer.h"
#include "app/installers/backend/authentication_installer.h"
#include "app/installers/backend/hiro_installer.h"
#include "app/installers/backend/social_features_installer.h"
#include "app/installers/backend/user_report_installer.h"
#include "app/installers/boosters/crown_manager_installer.h"
#include "app/installers/core/app_pause_listener_installer.h"
#include "app/installers/core/bundle_system_installer.h"
#include "app/installers/core/commit_hash_loader_installer.h"
#include "app/installers/core/coroutine_runner_installer.h"
#include "app/installers/core/custom_url_evaluator_installer.h"
#include "app/installers/core/data_carriers_installer.h"
#include "app/installers/core/day_change_listener_utc_installer.h"
#include "app/installers/core/engine_exception_catcher_installer.h"
#include "app/installers/core/game_time_spent_installer.h"
#include "app/installers/core/level_loader_installer.h"
#include "app/installers/core/level_unlocker_installer.h"
#include "app/installers/core/loading_effect_event_handler_installer.h"
#include "app/installers/core/loading_screen_installer.h"
#include "app/installers/core/loading_to_game_manager_installer.h"
#include "app/installers/core/network_systems_installer.h"
#include "app/installers/core/on_current_level_change_load_scriptable_level_installer.h"
#include "app/installers/core/scene_loader_installer.h"
#include "app/installers/economy/consumable_price_installer.h"
#include "app/installers/economy/life_notification_installers.h"
#include "app/installers/gameplay/can_spawn_power_ups_installer.h"
#include "app/installers/gameplay/game_win_rewards_installer.h"
#include "app/installers/gameplay/level_data_provider_game_installer.h"
#include "app/installers/gameplay/level_data_provider_map_installer.h"
#include "app/installers/gameplay/vared3a_gameplay_data_controller_installer.h"
#include "app/installers/gameplay/vared3a_level_initializer_installer.h"
#include "app/installers/levelend/play_on_installers.h"
#include "app/installers/levelend/register_levelend_installer_types.h"
#include "app/installers/live_events/battle_pass_config_installer.h"
#include "app/installers/live_events/battle_pass_controller_installer.h"
#include "app/installers/live_events/battle_pass_iap_handler_installer.h"
#include "app/installers/live_events/daily_event_event_installer.h"
#include "app/installers/live_events/daily_event_gameplay_installer.h"
#include "app/installers/live_events/daily_event_manager_installer.h"
#include "app/installers/live_events/daily_event_sequence_controller_installer.h"
#include "app/installers/live_events/live_event_installer.h"
#include "app/installers/live_events/local_notification_battle_pass_installers.h"
#include "app/installers/live_events/local_notification_daily_event_installer.h"
#include "app/installers/meta/concept_asset_loader_installer.h"
#include "app/installers/meta/concept_data_model_installer.h"
#include "app/installers/meta/concept_preview_installer.h"
#include "app/installers/meta/dialogue_installer.h"
#include "app/installers/meta/meta_installer.h"
#include "app/installers/meta/meta_reward_system_installer.h"
#include "app/installers/middle_men/middle_men_installer.h"
#include "app/installers/middle_men/middle_men_installer_for_game_scene.h"
#include "app/installers/offers/banner_system_installers.h"
#include "app/installers/offers/offer_notification_installers.h"
#include "app/installers/offers/offer_system_main_scene_installer.h"
#include "app/installers/offers/offer_system_map_scene_installer.h"
#include "app/installers/offers/offer_system_project_installer.h"
#include "app/installers/offers/tier_system_project_installer.h"
#include "app/installers/purchases/iap_controller_installer.h"
#include "app/installers/purchases/purchase_popups_installer.h"
#include "app/installers/purchases/remove_ads_campaign_installer.h"
#include "app/installers/purchases/remove_ads_initializer_installer.h"
#include "app/installers/sequence/map_sequence_installer.h"
#include "app/installers/sequence/sequence_manager_installer.h"
#include "app/installers/tutorial/daily_reward_tutorial_name_installer.h"
#include "app/installers/tutorial/tutorial_data_model_installer.h"
#include "app/installers/tutorial/tutorials_container_installers.h"
#include "app/installers/ui/level_view_sources_installer.h"
#include "app/installers/ui/map_feature_services_installer.h"
#include "app/installers/ui/map_ui_manager_installer.h"
#include "app/installers/ui/popover_provider_installer.h"
#include "app/installers/ui/rate_us_initializer_installer.h"
#include "app/installers/ui/register_ui_installer_types.h"
#include "app/installers/ui/ui_and_world_camera_pos_exchanger_installer.h"
#include "app/installers/ui/ui_neighbour_services_installer.h"
#include "economy/inout/targets/in_out_targets.h"
#include "meta/loading/concept_loader.h"
#include "meta/preview/concept_preview_controller.h"
#include "meta/room/concept_quest_particle_target_provider.h"
#include "platform/di/injectable_registry.h"
#include "platform/engine/camera.h"
#include "ui/toolkit/state_modifiers/concept_slide_listed_items.h"
#include "ui/views/concept_references.h"

namespace pev {

// There is no branch, early exit or guard against a second call, so running this twice would send
// the whole list to the registry twice. A statement here doesn't use the result of another. The
// compiler checks the types and member pointers but not the strings, so a renamed class or member
// stops the build here, while a misspelt name or key still compiles and no longer agrees with the
// data that uses it.
void RegisterCompositionTypes() {
    // A statement without a Field chain gives the registry a type and its name and nothing more.
    // If such an installer later gains a member that data should fill, declaring the member is not
    // enough: it also needs a Field call here.
    di::RegisterComponent<AnalyticsDataModelInstaller>("AnalyticsDataModelInstaller");
    // The three catalogues go in under separate keys on every platform, since no preprocessor
    // condition surrounds them. Data can therefore carry all three at once, and the choice between
    // them is not made at this point. A catalogue for a further shop needs a new member and a
    // fourth Field.
    di::RegisterComponent<IAPControllerInstaller>("IAPControllerInstaller")
        .Field("productCatalogAndroid", &IAPControllerInstaller::productCatalogAndroid)
        .Field("productCatalogIos", &IAPControllerInstaller::productCatalogIos)
        .Field("productCatalogAmazon", &IAPControllerInstaller::productCatalogAmazon);
    di::RegisterComponent<TutorialDataModelInstaller>("TutorialDataModelInstaller");
    di::RegisterComponent<ConceptDataModelInstaller>("ConceptDataModelInstaller");
    // The remote initializer is registered as a component and the loader in the next statement as
    // a data asset, although both serve the tutorials container. A component lives on a game
    // object, while a data asset stands by itself, so the call has to agree with the kind of class
    // being registered.
    di::RegisterComponent<TutorialsContainerRemoteInitializerInstaller>(
        "TutorialsContainerRemoteInitializerInstaller");
    // Here the name comes from the type's own constant and not from a literal. The spelling then
    // has a single home in the class, and changing the constant changes this registration with it;
    // data that holds the old name still has to be changed by hand.
    di::RegisterDataAsset<TutorialsContainerLoaderInstaller>(
        TutorialsContainerLoaderInstaller::kTypeName);
    // Field chains work on a data asset just as they do on a component: the key is the string and
    // the pointer says which member receives the value.
    di::RegisterDataAsset<DailyRewardTutorialNameInstaller>(
        DailyRewardTutorialNameInstaller::kTypeName)
        .Field("dailyRewardTutorial", &DailyRewardTutorialNameInstaller::dailyRewardTutorial);
    // The key "_conceptReferenceHolder" appears in three chains: here, on BundleSystemInstaller
    // and on MetaInstaller. These are separate members of separate classes, so setting the holder
    // for one installer does nothing for the other two, and renaming the member in one class calls
    // for a change to that chain alone.
    di::RegisterComponent<ConceptAssetLoaderInstaller>("ConceptAssetLoaderInstaller")
        .Field("_conceptReferenceHolder", &ConceptAssetLoaderInstaller::_conceptReferenceHolder);
    di::RegisterComponent<MetaRewardSystemInstaller>("MetaRewardSystemInstaller");
    // This is one of four data assets in the function, next to the tutorials loader, the daily
    // reward tutorial name and the battle pass configuration. The other types registered directly
    // here are components.
    di::RegisterDataAsset<DialogueInstaller>(DialogueInstaller::kTypeName)
        .Field("_dialogueDatabase", &DialogueInstaller::_dialogueDatabase);
    // Keys repeat the member's spelling exactly, including whether it starts with an underscore.
    // This one has none, unlike the dialogue database above, so the key cannot be worked out from
    // a general naming rule; copy it from the class.
    di::RegisterComponent<CrownManagerInstaller>("CrownManagerInstaller")
        .Field("preGamePlayObjects", &CrownManagerInstaller::preGamePlayObjects);
    // The scene words in this name and the next have no effect on registration. Both senders are
    // known to the registry from this call on, whichever scene is loaded, and it is the data
    // naming one of them that puts it to use.
    di::RegisterComponent<GameSceneLevelDesignEventSenderInstaller>(
        "GameSceneLevelDesignEventSenderInstaller");
    di::RegisterComponent<MapSceneMenuPlayPowerUpUsageEventSenderInstaller>(
        "MapSceneMenuPlayPowerUpUsageEventSenderInstaller");
    di::RegisterComponent<EngineAnalyticsInstaller>("EngineAnalyticsInstaller");
    // Five members hang on one statement, and the semicolon after "_adSoundController" closes it.
    // A further ads setting has to be chained before that semicolon, because a Field call belongs
    // to the type at the head of its own statement.
    di::RegisterComponent<AdsControllerInstaller>("AdsControllerInstaller")
        .Field("_fetchTimeoutInMS", &AdsControllerInstaller::_fetchTimeoutInMS)
        .Field("_fetchInEditor", &AdsControllerInstaller::_fetchInEditor)
        .Field("_attributionSdkComponent", &AdsControllerInstaller::_attributionSdkComponent)
        .Field("_gameMetricsSdkComponent", &AdsControllerInstaller::_gameMetricsSdkComponent)
        .Field("_adSoundController", &AdsControllerInstaller::_adSoundController);
    di::RegisterComponent<UACustomEventsInstaller>("UACustomEventsInstaller")
        .Field("_gameplayDurationCounter", &UACustomEventsInstaller::_gameplayDurationCounter);
    // Three names here are easy to confuse: two begin with "RewardedAds", while the one that
    // carries a field begins with "RewardedAd" and has no s at that point. The strings follow the
    // class names, so copy them whole when writing data.
    di::RegisterComponent<RewardedAdsInstaller>("RewardedAdsInstaller");
    di::RegisterComponent<RewardedAdsGameSceneInstaller>("RewardedAdsGameSceneInstaller");
    di::RegisterComponent<RewardedAdInitializersInstaller>("RewardedAdInitializersInstaller")
        .Field("rewardedAdPrePlayRewards",
               &RewardedAdInitializersInstaller::rewardedAdPrePlayRewards);
    di::RegisterComponent<AppPauseListenerInstaller>("AppPauseListenerInstaller");
    // Among the core installers, from AppPauseListenerInstaller to SceneLoaderInstaller, this is
    // the one with a member for data to fill. The others in that run are registered by name alone.
    di::RegisterComponent<BundleSystemInstaller>("BundleSystemInstaller")
        .Field("_conceptReferenceHolder", &BundleSystemInstaller::_conceptReferenceHolder);
    di::RegisterComponent<CommitHashLoaderInstaller>("CommitHashLoaderInstaller");
    di::RegisterComponent<CoroutineRunnerInstaller>("CoroutineRunnerInstaller");
    di::RegisterComponent<CustomUrlEvaluatorInstaller>("CustomUrlEvaluatorInstaller");
    di::RegisterComponent<DataCarriersInstaller>("DataCarriersInstaller");
    di::RegisterComponent<DayChangeListenerUtcInstaller>("DayChangeListenerUtcInstaller");
    di::RegisterComponent<EngineExceptionCatcherInstaller>("EngineExceptionCatcherInstaller");
    di::RegisterComponent<GameTimeSpentInstaller>("GameTimeSpentInstaller");
    di::RegisterComponent<LevelLoaderInstaller>("LevelLoaderInstaller");
    di::RegisterComponent<LoadingEffectEventHandlerInstaller>("LoadingEffectEventHandlerInstaller");
    di::RegisterComponent<LoadingScreenInstaller>("LoadingScreenInstaller");
    di::RegisterComponent<LoadingToGameManagerInstaller>("LoadingToGameManagerInstaller");
    di::RegisterComponent<NetworkSystemsInstaller>("NetworkSystemsInstaller");
    // The literal stands on its own line just because of its length. It is still the only
    // argument, and the statement ends without a Field chain.
    di::RegisterComponent<OnCurrentLevelChangeLoadScriptableLevelInstaller>(
        "OnCurrentLevelChangeLoadScriptableLevelInstaller");
    di::RegisterComponent<SceneLoaderInstaller>("SceneLoaderInstaller");
    // The test and production parameters have a key each, so one installer can hold both sets side
    // by side. Registration does not look at the kind of build and does not prefer either set;
    // exchanging the two member pointers would exchange the environments without any change to the
    // data.
    di::RegisterComponent<HiroInstaller>("HiroInstaller")
        .Field("testParams", &HiroInstaller::testParams)
        .Field("prodParams", &HiroInstaller::prodParams)
        .Field("_authTokens", &HiroInstaller::_authTokens);
    di::RegisterComponent<AuthenticationInstaller>("AuthenticationInstaller");
    di::RegisterComponent<SocialFeaturesInstaller>("SocialFeaturesInstaller");
    di::RegisterComponent<UserReportInstaller>("UserReportInstaller");
    // This name is also the beginning of the next one, MiddleMenInstallerForGameScene. A plain
    // text search through the data for the shorter name finds the uses of both types, so check the
    // full string before changing or removing either.
    di::RegisterComponent<MiddleMenInstaller>("MiddleMenInstaller");
    di::RegisterComponent<MiddleMenInstallerForGameScene>("MiddleMenInstallerForGameScene");
    di::RegisterComponent<SequenceManagerInstaller>("SequenceManagerInstaller");
    // These five references are described by member pointers, which need no object: no
    // MapSequenceInstaller has to exist while this runs. What is recorded is where a value belongs
    // in a future instance, so the buttons and the tutorial need not exist yet either.
    di::RegisterComponent<MapSequenceInstaller>(MapSequenceInstaller::kTypeName)
        .Field("_gameWinDefaultInOutController",
               &MapSequenceInstaller::_gameWinDefaultInOutController)
        .Field("_battlePassMapButton", &MapSequenceInstaller::_battlePassMapButton)
        .Field("_winStreakMapButton", &MapSequenceInstaller::_winStreakMapButton)
        .Field("_piggyBankMapButton", &MapSequenceInstaller::_piggyBankMapButton)
        .Field("_decorationTutorial", &MapSequenceInstaller::_decorationTutorial);
    di::RegisterComponent<CanSpawnPowerUpsInstaller>("CanSpawnPowerUpsInstaller");
    di::RegisterComponent<GameWinRewardsInstaller>("GameWinRewardsInstaller");
    // The game and the map have a level data provider installer each, as two unrelated
    // registrations. Data selects the provider by naming one or the other, and nothing here
    // prevents both from being named.
    di::RegisterComponent<LevelDataProviderGameInstaller>("LevelDataProviderGameInstaller");
    di::RegisterComponent<LevelDataProviderMapInstaller>("LevelDataProviderMapInstaller");
    // The type name starts with a capital V and the field key with a small v, as the class and its
    // member do. The same holds for the level initializer in the next statement, so the two
    // strings of a chain are not interchangeable beginnings.
    di::RegisterComponent<Vared3AGameplayDataControllerInstaller>(
        "Vared3AGameplayDataControllerInstaller")
        .Field("vared3AGameplayDataController",
               &Vared3AGameplayDataControllerInstaller::vared3AGameplayDataController);
    di::RegisterComponent<Vared3ALevelInitializerInstaller>("Vared3ALevelInitializerInstaller")
        .Field("vared3ALevelInitializer",
               &Vared3ALevelInitializerInstaller::vared3ALevelInitializer);
    di::RegisterComponent<DailyEventGameplayInstaller>("DailyEventGameplayInstaller");
    // This type and MapSequenceElementInstaller below share the key
    // "dailyEventSequenceController". The pointers name different classes, so these are two
    // references to be filled separately, and data that sets one of them leaves the other as it
    // was.
    di::RegisterComponent<DailyEventSequenceControllerInstaller>(
        DailyEventSequenceControllerInstaller::kTypeName)
        .Field("dailyEventSequenceController",
               &DailyEventSequenceControllerInstaller::dailyEventSequenceController);
    di::RegisterComponent<MapSequenceElementInstaller>(MapSequenceElementInstaller::kTypeName)
        .Field("dailyEventSequenceController",
               &MapSequenceElementInstaller::dailyEventSequenceController);
    di::RegisterComponent<DailyEventManagerInstaller>("DailyEventManagerInstaller")
        .Field("dailyEventTypesPlaceHolder",
               &DailyEventManagerInstaller::dailyEventTypesPlaceHolder);
    di::RegisterComponent<LiveEventInstaller>("LiveEventInstaller");
    // The doubled word "Event" belongs to the name: the class and its header spell it the same
    // way. Shortening the string alone would separate it from both.
    di::RegisterComponent<DailyEventEventInstaller>("DailyEventEventInstaller");
    di::RegisterComponent<BattlePassControllerInstaller>("BattlePassControllerInstaller");
    di::RegisterComponent<BattlePassIAPHandlerInstaller>("BattlePassIAPHandlerInstaller");
    // "BattlePassConfig" is the one field key in this function that starts with a capital letter,
    // because the member itself does. Writing it in the style of the other keys would give a
    // different string.
    di::RegisterDataAsset<BattlePassConfigInstaller>(BattlePassConfigInstaller::kTypeName)
        .Field("BattlePassConfig", &BattlePassConfigInstaller::BattlePassConfig);
    di::RegisterComponent<LevelViewSourcesInstaller>("LevelViewSourcesInstaller");
    // The two camera keys differ only in their text. If both members have the same type, the
    // compiler would accept the pointers the wrong way round, so compare key and pointer by eye
    // when editing this chain.
    di::RegisterComponent<UIAndWorldCameraPosExchangerInstaller>(
        "UIAndWorldCameraPosExchangerInstaller")
        .Field("mainCamera", &UIAndWorldCameraPosExchangerInstaller::mainCamera)
        .Field("uiCamera", &UIAndWorldCameraPosExchangerInstaller::uiCamera);
    // The scene builders for map buttons fetch this component from the scene context and append
    // their click listeners to the `mapButtons` lists of "_buttonActivator" and
    // "_buttonDeactivator". The battle pass and theme campaign builders skip a list whose
    // reference is null, so if data leaves one unset, their buttons are still built but missing
    // from that list. Renaming either member means changing those builders as well as this chain.
    di::RegisterComponent<MapUIManagerInstaller>("MapUIManagerInstaller")
        .Field("_sliderMenuController", &MapUIManagerInstaller::_sliderMenuController)
        .Field("_slideListed", &MapUIManagerInstaller::_slideListed)
        .Field("_buttonDeactivator", &MapUIManagerInstaller::_buttonDeactivator)
        .Field("_buttonActivator", &MapUIManagerInstaller::_buttonActivator)
        .Field("_levelButtonActivator", &MapUIManagerInstaller::_levelButtonActivator);
    di::RegisterComponent<RateUsInitializerInstaller>("RateUsInitializerInstaller");
    di::RegisterComponent<RemoveAdsInitializerInstaller>("RemoveAdsInitializerInstaller");
    di::RegisterComponent<TierSystemProjectInstaller>("TierSystemProjectInstaller");
    // The banner system has four installers: for the project, the main scene, the map scene and
    // the game scene. The offer system that follows is split the same way but has three in this
    // list, with none for the game scene.
    di::RegisterComponent<BannerSystemProjectInstaller>("BannerSystemProjectInstaller");
    di::RegisterComponent<BannerSystemMainSceneInstaller>("BannerSystemMainSceneInstaller");
    di::RegisterComponent<BannerSystemMapSceneInstaller>("BannerSystemMapSceneInstaller");
    di::RegisterComponent<BannerSystemGameSceneInstaller>("BannerSystemGameSceneInstaller");
    di::RegisterComponent<OfferSystemProjectInstaller>("OfferSystemProjectInstaller");
    // Each kind of offer with a button on the main scene has a reference of its own instead of an
    // entry in a shared list. Adding a kind therefore takes a new member in the class and a new
    // Field here, or data has no key to set it by.
    di::RegisterComponent<OfferSystemMainSceneInstaller>("OfferSystemMainSceneInstaller")
        .Field("buyOneGetTwoMapButton", &OfferSystemMainSceneInstaller::buyOneGetTwoMapButton)
        .Field("chooseOneMapButton", &OfferSystemMainSceneInstaller::chooseOneMapButton)
        .Field("enchantedPathMapButton", &OfferSystemMainSceneInstaller::enchantedPathMapButton)
        .Field("growingMapButton", &OfferSystemMainSceneInstaller::growingMapButton)
        .Field("pickOneBuyAllMapButton", &OfferSystemMainSceneInstaller::pickOneBuyAllMapButton)
        .Field("traditionalMapButton", &OfferSystemMainSceneInstaller::traditionalMapButton);
    // Two in-out controllers are kept apart by key, "default" and "float", so the offers on the
    // map can use either without this code choosing between them.
    di::RegisterComponent<OfferSystemMapSceneInstaller>("OfferSystemMapSceneInstaller")
        .Field("defaultInOutController", &OfferSystemMapSceneInstaller::defaultInOutController)
        .Field("floatInOutController", &OfferSystemMapSceneInstaller::floatInOutController);
    di::RegisterComponent<RemoveAdsCampaignInstaller>("RemoveAdsCampaignInstaller")
        .Field("_removeAdsCampaignData", &RemoveAdsCampaignInstaller::_removeAdsCampaignData);
    di::RegisterComponent<PurchasePopupsInstaller>("PurchasePopupsInstaller");
    // This name is written with "Ui", while MapUIManagerInstaller and
    // UIAndWorldCameraPosExchangerInstaller have "UI". The string repeats its class letter for
    // letter, so keep the difference.
    di::RegisterComponent<UiNeighbourServicesInstaller>("UiNeighbourServicesInstaller");
    di::RegisterComponent<GameSceneAnalyticsEventHandlerInstaller>(
        "GameSceneAnalyticsEventHandlerInstaller");
    di::RegisterComponent<MapSceneAnalyticsEventHandlerInstaller>(
        "MapSceneAnalyticsEventHandlerInstaller");
    di::RegisterComponent<PopoverProviderInstaller>("PopoverProviderInstaller");
    di::RegisterComponent<LevelUnlockerInstaller>("LevelUnlockerInstaller");
    di::RegisterComponent<MapFeatureServicesInstaller>("MapFeatureServicesInstaller");
    // Of the three play-on installers here, this one has a member for data to fill. The rewarded
    // one and the Quask one are registered by name alone.
    di::RegisterComponent<Vared3APlayOnInstaller>("Vared3APlayOnInstaller")
        .Field("extraItemsHolder", &Vared3APlayOnInstaller::extraItemsHolder);
    di::RegisterComponent<PlayOnRewardedInstaller>("PlayOnRewardedInstaller");
    di::RegisterComponent<QuaskPlayOnInstaller>("QuaskPlayOnInstaller");
    di::RegisterComponent<MetaInstaller>("MetaInstaller")
        .Field("_conceptLoader", &MetaInstaller::_conceptLoader)
        .Field("_conceptQuestParticleTargetProvider",
               &MetaInstaller::_conceptQuestParticleTargetProvider)
        .Field("_metaLevelButtonTarget", &MetaInstaller::_metaLevelButtonTarget)
        .Field("_conceptReferenceHolder", &MetaInstaller::_conceptReferenceHolder);
    di::RegisterComponent<ConceptPreviewInstaller>("ConceptPreviewInstaller")
        .Field("_conceptPreviewController", &ConceptPreviewInstaller::_conceptPreviewController);
    di::RegisterComponent<ConsumablePriceInstaller>("ConsumablePriceInstaller");
    // From here to LocalNotificationBattlePassUnclaimedInstaller, six notification installers
    // repeat the same key, "localNotificationContentBaseSo". The chain is written out for each
    // concrete type, so a seventh notification must repeat it too, and renaming the key means
    // editing six places along with the data.
    di::RegisterComponent<LocalNotificationFullLifeInstaller>("LocalNotificationFullLifeInstaller")
        .Field("localNotificationContentBaseSo",
               &LocalNotificationFullLifeInstaller::localNotificationContentBaseSo);
    di::RegisterComponent<LocalNotificationDailyEventInstaller>(
        "LocalNotificationDailyEventInstaller")
        .Field("localNotificationContentBaseSo",
               &LocalNotificationDailyEventInstaller::localNotificationContentBaseSo);
    di::RegisterComponent<LocalNotificationNewLifeInstaller>("LocalNotificationNewLifeInstaller")
        .Field("localNotificationContentBaseSo",
               &LocalNotificationNewLifeInstaller::localNotificationContentBaseSo);
    di::RegisterComponent<LocalNotificationBattlePassFinishInstaller>(
        "LocalNotificationBattlePassFinishInstaller")
        .Field("localNotificationContentBaseSo",
               &LocalNotificationBattlePassFinishInstaller::localNotificationContentBaseSo);
    // Start, finish and unclaimed are three types and not one type with a setting, which lets data
    // give each battle pass notification its own content.
    di::RegisterComponent<LocalNotificationBattlePassStartInstaller>(
        "LocalNotificationBattlePassStartInstaller")
        .Field("localNotificationContentBaseSo",
               &LocalNotificationBattlePassStartInstaller::localNotificationContentBaseSo);
    di::RegisterComponent<LocalNotificationBattlePassUnclaimedInstaller>(
        "LocalNotificationBattlePassUnclaimedInstaller")
        .Field("localNotificationContentBaseSo",
               &LocalNotificationBattlePassUnclaimedInstaller::localNotificationContentBaseSo);
    // The installers in the UI list and the level end list are registered by these two calls.
    // Before adding a type that seems to be absent above, look in those lists, so that it isn't
    // registered from two places.
    RegisterUiInstallerTypes();
    RegisterLevelEndInstallerTypes();
}

}  // namespace pev
