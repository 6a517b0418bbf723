// Every installer row of the composition resolves in its context in the composed QA build:
// the project's, the map's and the level scene's ("Game"). A row that does not resolve fails
// by its installer and contract; a row left unbound on purpose is listed with its reason.
#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/analytics/game_metrics_analytics_event.h"
#include "ads_analytics/analytics/game_metrics_sdk_component.h"
#include "ads_analytics/analytics/i_default_parameter_provider.h"
#include "ads_analytics/attribution/attribution_app_open_and_ad_id_handler.h"
#include "ads_analytics/attribution/attribution_sdk_component.h"
#include "ads_analytics/banner/banner_ads_data.h"
#include "ads_analytics/banner/banner_ads_remote_config_manager.h"
#include "ads_analytics/handlers/battle_pass_event_handler.h"
#include "ads_analytics/handlers/booster_usage_event_senders.h"
#include "ads_analytics/handlers/daily_event_analytics_event_handler.h"
#include "ads_analytics/handlers/engine_analytics_event_handler.h"
#include "ads_analytics/handlers/mediation_event_handler.h"
#include "ads_analytics/handlers/popup_events_handler.h"
#include "ads_analytics/handlers/virtual_currency_event_handler.h"
#include "ads_analytics/interstitial/interstitial_per_data.h"
#include "ads_analytics/interstitial/interstitial_shown_model.h"
#include "ads_analytics/level_design_event_sender.h"
#include "ads_analytics/middle_men/ad_sound_controller_from_player_settings.h"
#include "ads_analytics/middle_men/analytics_user_property_middle_man.h"
#include "ads_analytics/middle_men/deep_link_middle_man.h"
#include "ads_analytics/middle_men/gameplay_duration_counter.h"
#include "ads_analytics/middle_men/sound_controller_for_ads_middle_man.h"
#include "ads_analytics/remote_config/analytics_sdk_initializer.h"
#include "ads_analytics/remote_config/engine_services_initializer.h"
#include "ads_analytics/remote_config/social_sdk_initializer.h"
#include "ads_analytics/rewarded/game_win_rewarded_event_handler.h"
#include "ads_analytics/rewarded/play_on_rewarded_event_handler.h"
#include "ads_analytics/rewarded/rewarded_ad_campaign.h"
#include "ads_analytics/rewarded/rewarded_ad_data_model.h"
#include "ads_analytics/rewarded/rewarded_ad_game_win_coin.h"
#include "ads_analytics/rewarded/rewarded_ad_life_shop.h"
#include "ads_analytics/rewarded/rewarded_ad_play_on_step1.h"
#include "ads_analytics/rewarded/rewarded_ad_pre_play.h"
#include "ads_analytics/rewarded/rewarded_ad_remote_data.h"
#include "ads_analytics/rewarded/rewarded_ads_data.h"
#include "ads_analytics/rewarded/rewarded_ads_remote_config_manager.h"
#include "app/installers/boot_road_fixture.h"
#include "app/installers/tutorial/daily_reward_tutorial_name_installer.h"
#include "app/installers/tutorial/tutorials_container_installers.h"
#include "app/scene_builders/level_scene_fixture.h"
#include "backend/auth/nakama_authenticator.h"
#include "backend/connection/nakama_auth_tokens.h"
#include "backend/contact/user_reporting_middle_men.h"
#include "backend/contact/user_reporting_script.h"
#include "backend/providers/apple_connection.h"
#include "backend/providers/facebook_connection.h"
#include "backend/providers/google_connection.h"
#include "backend/session/nakama_system.h"
#include "backend/storage/nakama_data_adapters.h"
#include "backend/sync/nakama_authentication_middle_man.h"
#include "backend/sync/nakama_data_synchronizer.h"
#include "boosters/bottom/bottom_boosters_ui_installers.h"
#include "boosters/bottom/gp_booster_decrement_middle_man.h"
#include "boosters/pre_level/mp_power_up_data.h"
#include "economy/inout/targets/in_out_map_target_reference_holder.h"
#include "economy/inout/targets/in_out_targets.h"
#include "economy/life/battle_pass_life_system_middle_man.h"
#include "foundation/connectivity/i_network_connection_checker.h"
#include "foundation/content/sprite_atlas_loader.h"
#include "foundation/data_carrier/data_carrier.h"
#include "foundation/data_carrier/data_carrier_ids.h"
#include "foundation/fly_text/fly_text_provider.h"
#include "foundation/logging/engine_exception_catcher.h"
#include "foundation/logging/qa_logger.h"
#include "foundation/models/analytics_data_model.h"
#include "foundation/models/analytics_data_provider.h"
#include "foundation/models/concept_data_model.h"
#include "foundation/models/concept_data_provider.h"
#include "foundation/models/tutorial_data_model.h"
#include "foundation/models/tutorial_data_provider.h"
#include "foundation/network_time/day_change_listener_utc.h"
#include "foundation/routines/coroutine_runner.h"
#include "foundation/time/i_date_time_now_provider.h"
#include "foundation/time_spent/game_play_session_time_spent_counter.h"
#include "gameplay/board/item_default_colors.h"
#include "gameplay/board/platform_controller_game_looper_manager_middle_man.h"
#include "gameplay/level/interaction_manager_and_collect_goal_middle_man.h"
#include "gameplay/level/level_end_data_vared3a.h"
#include "gameplay/level/match3_level_initializer_middle_man.h"
#include "gameplay/level/on_current_level_changed_load_scriptable_level_vared3a.h"
#include "gameplay/level/scriptable_level_vared3a.h"
#include "levelend/level_exit/on_level_exit_try_spend_life.h"
#include "levelend/level_play/level_play_opener.h"
#include "levelend/level_play/open_level_play_popup_button_listener.h"
#include "levelend/win_screen/game_win_rewarded_manager.h"
#include "live_events/daily_event/sequence/daily_event_sequence_controller.h"
#include "live_features/campaign_theme/campaign_theme.h"
#include "live_features/campaign_theme/data/campaign_theme_data.h"
#include "live_features/rewarded_campaign/analytics/campaign_system_events.h"
#include "live_features/rewarded_campaign/controller/rewarded_campaign_system_controller.h"
#include "live_features/rewarded_campaign/data/rewarded_campaign_data_model.h"
#include "live_features/rewarded_campaign/data/rewarded_campaign_unlockables.h"
#include "live_features/rewarded_campaign/schedule/rewarded_campaign_unlockables_system.h"
#include "meta/loading/concept_asset_loader.h"
#include "meta/loading/concept_loader.h"
#include "meta/room/concept_player_input_listener.h"
#include "meta/room/concept_quest_particle_target_provider.h"
#include "meta/share/share_analytics_event_handler.h"
#include "platform/di/container.h"
#include "platform/engine/camera.h"
#include "platform/engine/exception_text.h"
#include "platform/engine/math/vector3.h"
#include "platform/engine/runtime.h"
#include "platform/server/client.h"
#include "purchases/ads/banner_ads_controller_middle_man.h"
#include "purchases/analytics/iap_analytics_event_handler.h"
#include "purchases/grant/iap_success_event_handler.h"
#include "purchases/popups/in_app_process_popup_controller.h"
#include "purchases/products/iap_product.h"
#include "purchases/remove_ads/remove_ads.h"
#include "purchases/remove_ads/remove_ads_campaign_controller.h"
#include "purchases/remove_ads/remove_ads_campaign_data.h"
#include "purchases/remove_ads/remove_ads_data_model.h"
#include "purchases/remove_ads/remove_ads_remote_data.h"
#include "purchases/store/iap_controller.h"
#include "purchases/store_open_event_sender.h"
#include "sequence/chain_elements/level_button_activator.h"
#include "sequence/map/map_sequence_freeze_middle_man.h"
#include "startup/ads/i_ads_controller.h"
#include "startup/ads/i_interstitial_show_condition.h"
#include "startup/bundles/bundle_downloader_collection.h"
#include "startup/bundles/concept_bundle_downloader.h"
#include "startup/bundles/level_bundle_downloader.h"
#include "startup/bundles/level_number_validator.h"
#include "startup/contexts/pev_scene_context.h"
#include "startup/levels/level_loader.h"
#include "startup/levels/level_unlock_manager.h"
#include "startup/loading/game_scene_and_scene_loader_middle_man.h"
#include "startup/loading/loading_screen_controller.h"
#include "startup/loading/loading_to_game_manager.h"
#include "startup/remote_data/i_remote_config.h"
#include "startup/scenes/scene_loader.h"
#include "startup/scenes/scene_names.h"
#include "startup/signals/event_data.h"
#include "startup/version/commit_hash_loader.h"
#include "tutorial/containers/tutorials_container_base.h"
#include "tutorial/containers/tutorials_container_remote.h"
#include "tutorial/controllers/tutorial_controller_base.h"
#include "tutorial/definitions/tutorial_references.h"
#include "tutorial/views/tutorial_sound_middle_man.h"
#include "ui/audio/audio_controller.h"
#include "ui/buttons/general/rate_us.h"
#include "ui/buttons/map_buttons/map_button.h"
#include "ui/buttons/services/analytics_sinks.h"
#include "ui/buttons/services/in_out_controller.h"
#include "ui/buttons/services/neighbour_services.h"
#include "ui/buttons/slider_menu/slider_menu_controller.h"
#include "ui/haptics/gameplay_haptic_controller.h"
#include "ui/haptics/haptic_constant_asset.h"
#include "ui/notifications/local_notification_base.h"
#include "ui/popup/popup_manager.h"
#include "ui/toolkit/popover/popover_provider.h"
#include "ui/toolkit/ui_and_world_camera_pos_exchanger.h"
#include "ui/views/concept_references.h"

namespace pev {
namespace {

using RowCheck = std::function<bool(di::Container&)>;

// Builds the check for a contract bound by type alone. T appears in no parameter, so a caller has
// to spell it out, as in Resolves<SceneLoader>(). The container is not touched here: the template
// only packs the question into a RowCheck, which UnresolvedRows asks later against whichever
// context it is given. That delay lets the tables be built with no world running.
template <class T>
RowCheck Resolves() {
    // Only the pointer's presence is tested, never the state of the object behind it. The lambda
    // captures nothing, so the same check can be run against several containers and keeps no
    // result from an earlier one.
    return [](di::Container& c) { return c.TryResolve<T>() != nullptr; };
}
// Builds the check for a contract that needs an id besides its type. Several rows share one type
// and differ only by id: DataCarrier<std::int32_t> stands in the project table three times, for
// ConceptPreviewIndex, GameWinBattlePassReward and GameWinPiggyBankReward. A type-only check could
// not tell those three apart, so a missing one could not be named.
template <class T>
RowCheck ResolvesId(std::string id) {
    // The id is captured by value because the check outlives this call: it sits in a static table
    // and runs much later, when a reference to the parameter would dangle. As with the type-only
    // check, the bound value is not read, so an integer carrier that currently holds 0 still
    // counts as resolved.
    return [id](di::Container& c) { return c.TryResolveId<T>(id) != nullptr; };
}

// One line of a context's table: two labels for the failure text and the check that decides the
// outcome. The labels take no part in resolving, so a row with a correct check and a stale label
// still passes, and its name misleads only once it fails. Keep the three fields in step when a
// contract is renamed or moves to another installer.
struct BindingRow {
    // A borrowed pointer, never freed or copied by the row. The tables fill it with string
    // literals, which live as long as the program; text from a temporary std::string would dangle
    // by the time a failure is reported. The name need not be unique, since one installer usually
    // owns several rows.
    const char* installer;
    // Free text for the reader of a failure, usually the type's name with its id where there is
    // one. It can differ from the type being resolved: the row labelled "AdsController" asks for
    // IAdsController, and some rows carry a short description instead of a type name.
    const char* contract;
    // Returns true when the container hands back something for the contract. It has to hold a
    // callable: calling an empty std::function throws std::bad_function_call, and UnresolvedRows
    // would list that as the row's failure.
    RowCheck resolves;
};

// The rows that do not resolve, each with what went wrong.
std::vector<std::string> UnresolvedRows(di::Container& context,
                                        const std::vector<BindingRow>& rows) {
    // Failures are gathered instead of asserted one at a time, so a single run names each broken
    // row of the table. The entries keep the table's order, which makes a long report easy to
    // compare with the rows above it.
    std::vector<std::string> unresolved;
    // Rows are taken by const reference because copying one would also copy its std::function and
    // any id captured in it.
    for (const BindingRow& row : rows) {
        // An empty text means that the row resolved; both kinds of failure below write their
        // reason into it. It is declared inside the loop so that each row starts clean. Declared
        // outside, the reason from one broken row would stick to the rows after it and report them
        // too.
        std::string failure;
        // The try block wraps a single row, not the loop. A contract that throws while being
        // resolved, for instance because something it depends on is missing, becomes one entry in
        // the list and the next row is still checked.
        try {
            // A null result is a different failure from an exception: the container answered, but
            // had nothing to give for this contract. The fixed text "not bound" keeps the two
            // apart in the report.
            if (!row.resolves(context)) failure = "not bound";
        } catch (...) {
            // The handler catches everything, so the thrown type is unknown here and is passed on
            // through std::current_exception(). That call must stay inside the handler, because
            // outside one it returns a null exception_ptr and the reason would be lost.
            failure = engine::ExceptionText(std::current_exception());
        }
        // The installer is turned into a std::string first because two const char pointers cannot
        // be added; from there each + appends. A row with installer "SceneLoaderInstaller" and
        // contract "SceneLoader" whose check returns false gives "SceneLoaderInstaller:
        // SceneLoader (not bound)". After an exception, the brackets hold its text instead.
        if (!failure.empty())
            unresolved.push_back(std::string(row.installer) + ": " + row.contract + " (" + failure +
                                 ")");
    }
    // An empty list is the passing result and is what the tests expect. An empty table gives it as
    // well, so the outcome says nothing about contracts that have no row.
    return unresolved;
}

// Lays the failed rows out for a gtest message, one to a line. The tests stream the result after a
// short context label such as "Map:", which is needed because some installer names,
// MiddleMenInstaller among them, stand in more than one table.
std::string JoinedRows(const std::vector<std::string>& lines) {
    // Starts empty, so a list with no entries gives an empty string, with no stray newline.
    std::string text;
    // The line break comes before each entry, not after it, so the first one also starts below the
    // label. With two entries "a" and "b" the text is "\n  a\n  b", which after "project:" prints
    // as a heading with two indented lines under it.
    for (const auto& line : lines) text += "\n  " + line;
    return text;
}

// Left unbound on purpose (not checked):
// - DataCarriersInstaller "MoveModifierData": nothing in this game fills or reads that carrier
//   (gameplay/level/move_modifier_data.h).
// - MapUIManagerInstaller ConceptSlideListedItems: the map's pager builds no listed items for
//   the room screen's slide yet, so the installer's field stays empty and binds nothing.
// - ConceptPreviewInstaller (ConceptPreviewController, ConceptPlayerInputListener): bound in the
//   additive room-preview scene, none of the checked contexts.

const std::vector<BindingRow>& ProjectRows() {
    // Built once, on the first call, and kept for the rest of the run. Being local to the
    // function, it reads id constants such as AnalyticsSdkInitializer::kId only when a test asks
    // for it, so it does not depend on the order in which other source files initialise their
    // globals. IAnalyticsEvent shows why ids matter here: it is listed once without an id and
    // twice with one, and each of the three rows can fail alone. A new project binding is covered
    // only after a row is added to this table.
    static const std::vector<BindingRow> rows = {
        {"SceneLoaderInstaller", "SceneLoader", Resolves<SceneLoader>()},
        {"CommitHashLoaderInstaller", "CommitHashLoader", Resolves<CommitHashLoader>()},
        {"CoroutineRunnerInstaller", "CoroutineRunner", Resolves<CoroutineRunner>()},
        {"DayChangeListenerUtcInstaller", "DayChangeListenerUtc", Resolves<DayChangeListenerUtc>()},
        {"NetworkSystemsInstaller", "INetworkConnectionChecker",
         Resolves<INetworkConnectionChecker>()},
        {"NetworkSystemsInstaller", "IDateTimeNowProvider", Resolves<IDateTimeNowProvider>()},
        {"LoadingScreenInstaller", "LoadingScreenController", Resolves<LoadingScreenController>()},
        {"LoadingToGameManagerInstaller", "LoadingToGameManager", Resolves<LoadingToGameManager>()},
        {"SpriteAtlasLoaderInstaller", "SpriteAtlasLoader", Resolves<SpriteAtlasLoader>()},
        {"AudioManagerInstaller", "AudioController", Resolves<AudioController>()},
        {"AnimationTextInstaller", "FlyTextProvider", Resolves<FlyTextProvider>()},
        {"GameTimeSpentInstaller", "GamePlaySessionTimeSpentCounter",
         Resolves<GamePlaySessionTimeSpentCounter>()},
        {"DataCarriersInstaller", "GameWinRewards",
         ResolvesId<DataCarrier<std::shared_ptr<ConsumableData>>>(
             DataCarrierIds::GameWinRewardsId)},
        {"DataCarriersInstaller", "CurrentInAppRewards",
         ResolvesId<DataCarrier<std::shared_ptr<ConsumableData>>>(
             DataCarrierIds::CurrentInAppRewardsId)},
        {"DataCarriersInstaller", "MenuPlayPowerUps",
         ResolvesId<MenuPlayPowerUpsCarrier>(DataCarrierIds::MenuPlayPowerUpsId)},
        {"DataCarriersInstaller", "ConceptPreviewIndex",
         ResolvesId<DataCarrier<std::int32_t>>(DataCarrierIds::ConceptPreviewIndexId)},
        {"DataCarriersInstaller", "ScriptableLevel",
         ResolvesId<DataCarrier<std::shared_ptr<ScriptableLevelVared3A>>>(
             DataCarrierIds::ScriptableLevelId)},
        {"DataCarriersInstaller", "LevelEndData",
         ResolvesId<DataCarrier<std::shared_ptr<LevelEndDataVared3A>>>(
             DataCarrierIds::LevelEndDataId)},
        {"DataCarriersInstaller", "LevelReachRewards",
         ResolvesId<DataCarrier<std::shared_ptr<ConsumableData>>>(
             DataCarrierIds::LevelReachRewardsId)},
        {"DataCarriersInstaller", "GameWinBattlePassReward",
         ResolvesId<DataCarrier<std::int32_t>>(DataCarrierIds::GameWinBattlePassRewardId)},
        {"DataCarriersInstaller", "GameWinPiggyBankReward",
         ResolvesId<DataCarrier<std::int32_t>>(DataCarrierIds::GameWinPiggyBankRewardId)},
        {"DataCarriersInstaller", "ItemDefaultColorsId",
         ResolvesId<DataCarrier<ItemDefaultColors>>(DataCarrierIds::ItemDefaultColorsId)},
        {"QALoggerInstaller", "QALogger (the dump with the room progress)", Resolves<QALogger>()},
        {"EngineExceptionCatcherInstaller", "EngineExceptionCatcher",
         Resolves<EngineExceptionCatcher>()},
        {"LevelUnlockerInstaller", "LevelUnlockConfigInitializer",
         Resolves<LevelUnlockConfigInitializer>()},
        {"LevelUnlockerInstaller", "LevelUnlockManager", Resolves<LevelUnlockManager>()},
        {"LevelUnlockerInstaller", "LevelNumberValidator", Resolves<LevelNumberValidator>()},
        {"BundleSystemInstaller", "LevelBundleDownloader", Resolves<LevelBundleDownloader>()},
        {"BundleSystemInstaller", "ConceptBundleDownloader", Resolves<ConceptBundleDownloader>()},
        {"BundleSystemInstaller", "BundleDownloaderCollection",
         Resolves<BundleDownloaderCollection>()},
        {"LevelLoaderInstaller", "LevelLoader<ScriptableLevelVared3A>",
         Resolves<LevelLoader<ScriptableLevelVared3A>>()},
        {"OnCurrentLevelChangeLoadScriptableLevelInstaller",
         "OnCurrentLevelChangedLoadScriptableLevelVared3A",
         Resolves<OnCurrentLevelChangedLoadScriptableLevelVared3A>()},
        {"AdsControllerInstaller", "IInitializeAsync AnalyticsSdkInitializer",
         ResolvesId<IInitializeAsync>(AnalyticsSdkInitializer::kId)},
        {"AdsControllerInstaller", "IAnalyticsEvent", Resolves<IAnalyticsEvent>()},
        {"AdsControllerInstaller", "IRemoteConfig", Resolves<IRemoteConfig>()},
        {"AdsControllerInstaller", "IDefaultParameterProvider",
         Resolves<IDefaultParameterProvider>()},
        {"AdsControllerInstaller", "the attribution SDK's component",
         Resolves<AttributionSdkComponent>()},
        {"AdsControllerInstaller", "EventTokenCollection", Resolves<EventTokenCollection>()},
        {"AdsControllerInstaller", "IAnalyticsEvent AttributionAnalyticsEvent",
         ResolvesId<IAnalyticsEvent>(IAttributionAnalyticsEvent::kAttributionId)},
        {"AdsControllerInstaller", "AttributionAppOpenAndAdIDHandler",
         Resolves<AttributionAppOpenAndAdIDHandler>()},
        {"AdsControllerInstaller", "IInitializeAsync SocialSdkInitializer",
         ResolvesId<IInitializeAsync>(SocialSdkInitializer::kId)},
        {"AdsControllerInstaller", "the second analytics SDK's component",
         Resolves<GameMetricsSdkComponent>()},
        {"AdsControllerInstaller", "IAnalyticsEvent SecondaryAnalyticsEvent",
         ResolvesId<IAnalyticsEvent>(GameMetricsAnalyticsEvent::kId)},
        {"AdsControllerInstaller", "InterstitialShowPerDataInitializer",
         Resolves<InterstitialShowPerDataInitializer>()},
        {"AdsControllerInstaller", "IInterstitialShowCondition",
         Resolves<IInterstitialShowCondition>()},
        {"AdsControllerInstaller", "AdsController", Resolves<IAdsController>()},
        {"AdsControllerInstaller", "AdSoundControllerFromPlayerSettings",
         Resolves<AdSoundControllerFromPlayerSettings>()},
        {"AdsControllerInstaller", "RewardedAdsDataInitializer",
         Resolves<RewardedAdsDataInitializer>()},
        {"AdsControllerInstaller", "RewardedAdsRemoteConfigManager",
         Resolves<RewardedAdsRemoteConfigManager>()},
        {"AdsControllerInstaller", "InterstitialShownDataProvider",
         Resolves<InterstitialShownDataProvider>()},
        {"AdsControllerInstaller", "InterstitialShownModel", Resolves<InterstitialShownModel>()},
        {"AdsControllerInstaller", "BannerAdsDataInitializer",
         Resolves<BannerAdsDataInitializer>()},
        {"AdsControllerInstaller", "BannerAdsRemoteConfigManager",
         Resolves<BannerAdsRemoteConfigManager>()},
        {"RewardedAdInitializersInstaller", "RewardedAdPrePlayInitializer",
         Resolves<RewardedAdPrePlayInitializer>()},
        {"RewardedAdInitializersInstaller", "RewardedAdPlayOnInitializer",
         Resolves<RewardedAdPlayOnInitializer>()},
        {"RewardedAdInitializersInstaller", "RewardedAdLifeShopInitializer",
         Resolves<RewardedAdLifeShopInitializer>()},
        {"RewardedAdInitializersInstaller", "RewardedAdDataProviderLifeShop",
         Resolves<RewardedAdDataProviderLifeShop>()},
        {"RewardedAdInitializersInstaller", "RewardedAdDataModel RewardedAdLifeShopModel",
         ResolvesId<RewardedAdDataModel>("RewardedAdLifeShopModel")},
        {"RewardedAdInitializersInstaller", "RewardedAdDataProviderPlayOn",
         Resolves<RewardedAdDataProviderPlayOn>()},
        {"RewardedAdInitializersInstaller", "RewardedAdDataModel RewardedAdPlayOnModel",
         ResolvesId<RewardedAdDataModel>("RewardedAdPlayOnModel")},
        {"RewardedAdInitializersInstaller", "RewardedAdDataProviderPrePlay",
         Resolves<RewardedAdDataProviderPrePlay>()},
        {"RewardedAdInitializersInstaller", "RewardedAdDataModel RewardedAdPrePlayModel",
         ResolvesId<RewardedAdDataModel>("RewardedAdPrePlayModel")},
        {"RewardedAdsInstaller", "RewardedAdPrePlay", Resolves<RewardedAdPrePlay>()},
        {"RewardedAdsInstaller", "RewardedAdPlayOnStep1", Resolves<RewardedAdPlayOnStep1>()},
        {"RewardedAdsInstaller", "RewardedAdLifeShop", Resolves<RewardedAdLifeShop>()},
        {"RewardedAdsInstaller", "RewardedAdCampaign", Resolves<RewardedAdCampaign>()},
        {"RewardedAdsInstaller", "GameWinRewardedManager", Resolves<GameWinRewardedManager>()},
        {"EngineAnalyticsInstaller", "EngineAnalyticsEventHandler",
         Resolves<EngineAnalyticsEventHandler>()},
        {"UACustomEventsInstaller", "GameplayDurationCounter", Resolves<GameplayDurationCounter>()},
        {"AnalyticsDataModelInstaller", "AnalyticsDataProvider", Resolves<AnalyticsDataProvider>()},
        {"AnalyticsDataModelInstaller", "AnalyticsDataModel", Resolves<AnalyticsDataModel>()},
        {"IAPControllerInstaller", "IInitializeAsync EngineServicesInitializer",
         ResolvesId<IInitializeAsync>(EngineServicesInitializer::kId)},
        {"IAPControllerInstaller", "IAPProductCatalog<ConsumableData>",
         Resolves<IAPProductCatalog<ConsumableData>>()},
        {"IAPControllerInstaller", "IAPController<PlayerData>",
         Resolves<IAPController<PlayerData>>()},
        {"IAPControllerInstaller", "IAPAnalyticsEventHandler",
         Resolves<IAPAnalyticsEventHandler>()},
        {"IAPControllerInstaller", "IAPSuccessEventHandler", Resolves<IAPSuccessEventHandler>()},
        {"RemoveAdsInitializerInstaller", "OnInterstitialShownActions",
         Resolves<OnInterstitialShownActions>()},
        {"RemoveAdsInitializerInstaller", "RemoveAdsInitializer", Resolves<RemoveAdsInitializer>()},
        {"RemoveAdsInitializerInstaller", "RemoveAds", Resolves<RemoveAds>()},
        {"RemoveAdsInitializerInstaller", "RemoveAdsDataProvider",
         Resolves<RemoveAdsDataProvider>()},
        {"RemoveAdsInitializerInstaller", "RemoveAdsDataModel", Resolves<RemoveAdsDataModel>()},
        {"RemoveAdsCampaignInstaller", "RemoveAdsCampaignData", Resolves<RemoveAdsCampaignData>()},
        {"RemoveAdsCampaignInstaller", "RemoveAdsCampaignController",
         Resolves<RemoveAdsCampaignController>()},
        {"HiroInstaller", "the game-server client contract", Resolves<server::IClient>()},
        {"HiroInstaller", "the stored-token key names", Resolves<NakamaAuthTokens>()},
        {"HiroInstaller", "the server system", Resolves<NakamaSystem>()},
        {"HiroInstaller", "ConsumableDataAdapter", Resolves<ConsumableDataAdapter>()},
        {"HiroInstaller", "CoreDataAdapter", Resolves<CoreDataAdapter>()},
        {"HiroInstaller", "ConceptDataAdapter", Resolves<ConceptDataAdapter>()},
        {"HiroInstaller", "AnalyticsDataAdapter", Resolves<AnalyticsDataAdapter>()},
        {"HiroInstaller", "BattlePassDataAdapter", Resolves<BattlePassDataAdapter>()},
        {"HiroInstaller", "EndlessTreasureDataAdapter", Resolves<EndlessTreasureDataAdapter>()},
        {"HiroInstaller", "the data synchroniser", Resolves<NakamaDataSynchronizer>()},
        {"HiroInstaller", "the authenticator", Resolves<NakamaAuthenticator>()},
        {"AuthenticationInstaller", "the social-network connection",
         Resolves<FacebookConnection>()},
        {"AuthenticationInstaller", "GoogleConnection", Resolves<GoogleConnection>()},
        {"AuthenticationInstaller", "AppleConnection", Resolves<AppleConnection>()},
        {"TutorialDataModelInstaller", "TutorialDataProvider", Resolves<TutorialDataProvider>()},
        {"TutorialDataModelInstaller", "TutorialDataModel", Resolves<TutorialDataModel>()},
        {"TutorialsContainerRemoteInitializerInstaller", "TutorialsContainerRemoteInitializer",
         Resolves<TutorialsContainerRemoteInitializer>()},
        {"TutorialsContainerLoaderInstaller", "TutorialsContainerBase Game",
         ResolvesId<TutorialsContainerBase>(TutorialsContainerLoaderInstaller::kGameId)},
        {"TutorialsContainerLoaderInstaller", "TutorialsContainerBase Meta",
         ResolvesId<TutorialsContainerBase>(TutorialsContainerLoaderInstaller::kMetaId)},
        {"DailyRewardTutorialNameInstaller", "DailyRewardTutorialName",
         ResolvesId<std::string>(DailyRewardTutorialNameInstaller::kId)},
        {"ConceptDataModelInstaller", "ConceptDataProvider", Resolves<ConceptDataProvider>()},
        {"ConceptDataModelInstaller", "ConceptDataModel", Resolves<ConceptDataModel>()},
        {"ConceptAssetLoaderInstaller", "ConceptAssetLoader", Resolves<ConceptAssetLoader>()},
        {"CampaignThemeInstaller", "CampaignThemeDataSO", Resolves<CampaignThemeDataSO>()},
        {"CampaignThemeInstaller", "CampaignTheme", Resolves<CampaignTheme>()},
        {"CampaignThemeInstaller", "CampaignThemeDataProvider",
         Resolves<CampaignThemeDataProvider>()},
        {"CampaignThemeInstaller", "CampaignThemeDataModel", Resolves<CampaignThemeDataModel>()},
        {"RewardedCampaignSystemInstaller", "RewardedCampaignUnlockablesInitializer",
         Resolves<RewardedCampaignUnlockablesInitializer>()},
        {"RewardedCampaignSystemInstaller", "RewardedCampaignDataProvider",
         Resolves<RewardedCampaignDataProvider>()},
        {"RewardedCampaignSystemInstaller", "RewardedCampaignDataModel",
         Resolves<RewardedCampaignDataModel>()},
        {"RewardedCampaignSystemInstaller", "RewardedBannerDataProvider",
         Resolves<RewardedBannerDataProvider>()},
        {"RewardedCampaignSystemInstaller", "RewardedBannerDataModel",
         Resolves<RewardedBannerDataModel>()},
        {"RewardedCampaignSystemInstaller", "RewardedCampaignUnlockablesSystem",
         Resolves<RewardedCampaignUnlockablesSystem>()},
        {"RewardedCampaignSystemInstaller", "RewardedCampaignSystemController",
         Resolves<RewardedCampaignSystemController>()},
        {"RateUsInitializerInstaller", "RateUsInitializer", Resolves<RateUsInitializer>()},
        {"LocalNotificationWelcomeBackInstaller", "LocalNotificationWelcomeBack",
         Resolves<LocalNotificationWelcomeBack>()},
        {"OnLevelExitTrySpendLifeInstaller", "OnLevelExitTrySpendLife",
         Resolves<OnLevelExitTrySpendLife>()},
        {"GamePlayHapticDataInstaller", "GamePlayHapticDataHolder",
         Resolves<GamePlayHapticDataHolder>()},
        {"MiddleMenInstaller", "DeepLinkMiddleMan", Resolves<DeepLinkMiddleMan>()},
        {"MiddleMenInstaller", "SoundControllerForAdsMiddleMan",
         Resolves<SoundControllerForAdsMiddleMan>()},
        {"MiddleMenInstaller", "the server sign-in middle man",
         Resolves<NakamaAuthenticationMiddleMan>()},
        {"MiddleMenInstaller", "AnalyticsUserPropertyMiddleMan",
         Resolves<AnalyticsUserPropertyMiddleMan>()},
        {"MiddleMenInstaller", "BattlePassLifeSystemMiddleMan",
         Resolves<BattlePassLifeSystemMiddleMan>()},
        {"MiddleMenInstaller", "BattlePassEventHandler", Resolves<BattlePassEventHandler>()},
        {"MiddleMenInstaller", "GameWinRewardedEventHandler",
         Resolves<GameWinRewardedEventHandler>()},
        {"MiddleMenInstaller", "BannerAdsControllerMiddleMan",
         Resolves<BannerAdsControllerMiddleMan>()},
        {"MiddleMenInstaller", "UserReportingAndPopupManagerMiddleMan",
         Resolves<UserReportingAndPopupManagerMiddleMan>()},
        {"UserReportInstaller", "the contact form's script", Resolves<IUserReportingScript>()},
        {"UserReportInstaller", "UserReportingScript", Resolves<UserReportingScript>()},
    };
    // The reference stays valid after the return because the table is static. It is const, and its
    // checks receive the container as an argument, so no state of one test's world is left in it
    // for another.
    return rows;
}

// Rows checked against the container of the map scene's own context, not the project's. Some
// installer names recur with different contracts: MiddleMenInstaller is listed here for
// MapSequenceFreezeMiddleMan, while its project rows name others. A row put in the wrong table is
// asked of the wrong container, so choose the table by where the installer runs.
const std::vector<BindingRow>& MapRows() {
    // All rows here resolve by type, with no ids. ConceptPlayerInputListener is listed under
    // MetaInstaller; the note above about contracts left out concerns the binding made by
    // ConceptPreviewInstaller, so the two do not conflict. The popup and tutorial controller rows
    // come back in the level scene's table, because each scene is checked for its own.
    static const std::vector<BindingRow> rows = {
        {"PopupManagerInstaller", "PopupManager", Resolves<PopupManager>()},
        {"PopupManagerInstaller", "InAppProcessPopupController",
         Resolves<InAppProcessPopupController>()},
        {"PopoverProviderInstaller", "PopoverProvider", Resolves<PopoverProvider>()},
        {"UIAndWorldCameraPosExchangerInstaller", "the main camera", Resolves<engine::Camera>()},
        {"UIAndWorldCameraPosExchangerInstaller", "UIAndWorldCameraPosExchanger",
         Resolves<UIAndWorldCameraPosExchanger>()},
        {"TutorialControllerInstaller", "TutorialReferences", Resolves<TutorialReferences>()},
        {"TutorialControllerInstaller", "TutorialControllerBase",
         Resolves<TutorialControllerBase>()},
        {"MetaInstaller", "ConceptLoader", Resolves<ConceptLoader>()},
        {"MetaInstaller", "ConceptQuestParticleTargetProvider",
         Resolves<ConceptQuestParticleTargetProvider>()},
        {"MetaInstaller", "OpenLevelPlayPopupButtonListener",
         Resolves<OpenLevelPlayPopupButtonListener>()},
        {"MetaInstaller", "BossterInOutTarget", Resolves<BossterInOutTarget>()},
        {"MetaInstaller", "ConceptPlayerInputListener", Resolves<ConceptPlayerInputListener>()},
        {"MetaInstaller", "ConceptReferenceHolder", Resolves<ConceptReferenceHolder>()},
        {"MapUIManagerInstaller", "SliderMenuController", Resolves<SliderMenuController>()},
        {"MapUIManagerInstaller", "InOutMapTargetReferenceHolder",
         Resolves<InOutMapTargetReferenceHolder>()},
        {"MapUIManagerInstaller", "MapButtonDeactivator", Resolves<MapButtonDeactivator>()},
        {"MapUIManagerInstaller", "MapButtonsActivator", Resolves<MapButtonsActivator>()},
        {"MapUIManagerInstaller", "LevelButtonActivator", Resolves<LevelButtonActivator>()},
        {"MapUIManagerInstaller", "InOutControllerReferences",
         Resolves<InOutControllerReferences>()},
        {"MapSequenceElementInstaller", "DailyEventSequenceController",
         Resolves<DailyEventSequenceController>()},
        {"LevelPlayOpenerInstaller", "LevelPlayOpener", Resolves<LevelPlayOpener>()},
        {"MiddleMenInstaller", "MapSequenceFreezeMiddleMan",
         Resolves<MapSequenceFreezeMiddleMan>()},
        {"MapSceneAnalyticsEventHandlerInstaller", "MediationEventHandler",
         Resolves<MediationEventHandler>()},
        {"MapSceneAnalyticsEventHandlerInstaller", "VirtualCurrencyMapSceneEventHandler",
         Resolves<VirtualCurrencyMapSceneEventHandler>()},
        {"MapSceneAnalyticsEventHandlerInstaller", "StoreOpenEventSender",
         Resolves<StoreOpenEventSender>()},
        {"MapSceneAnalyticsEventHandlerInstaller", "CampaignSystemEventSender",
         Resolves<CampaignSystemEventSender>()},
        {"MapSceneAnalyticsEventHandlerInstaller", "PopupEventsHandler",
         Resolves<PopupEventsHandler>()},
        {"MapSceneAnalyticsEventHandlerInstaller", "DailyEventAnalyticsEventHandler",
         Resolves<DailyEventAnalyticsEventHandler>()},
        {"MapSceneAnalyticsEventHandlerInstaller", "ShareAnalyticsEventHandler",
         Resolves<ShareAnalyticsEventHandler>()},
        {"MapSceneMenuPlayPowerUpUsageEventSenderInstaller", "MenuPlayPowerUpUsageEventSender",
         Resolves<MenuPlayPowerUpUsageEventSender>()},
    };
    // Handed out by reference, so asking for the table again neither rebuilds nor copies its rows
    // and their checks.
    return rows;
}

// Rows checked against the level scene's container. Contracts such as PopupManager,
// TutorialControllerBase and MediationEventHandler also stand in the map's table and are repeated
// on purpose: passing in one scene proves nothing about the other. Where the scenes differ, so do
// the rows: the virtual currency handler is VirtualCurrencyGameSceneEventHandler here and
// VirtualCurrencyMapSceneEventHandler on the map.
const std::vector<BindingRow>& GameRows() {
    // The bar position is the one row here that needs an id. Its type is a plain engine::Vector3,
    // which says nothing about its purpose, so BottomBoostersBarPositionInstaller::kId is what
    // ties the check to that binding. RewardedAdsInstaller appears here for RewardedAdGameWinCoin
    // only; its other rows belong to the project's table.
    static const std::vector<BindingRow> rows = {
        {"PopupManagerInstaller", "PopupManager", Resolves<PopupManager>()},
        {"PopupManagerInstaller", "InAppProcessPopupController",
         Resolves<InAppProcessPopupController>()},
        {"BottomBoostersBarPositionInstaller", "BottomBoostersBarPosition",
         ResolvesId<engine::Vector3>(BottomBoostersBarPositionInstaller::kId)},
        {"RewardedAdsInstaller", "RewardedAdGameWinCoin", Resolves<RewardedAdGameWinCoin>()},
        {"TutorialControllerInstaller", "TutorialReferences", Resolves<TutorialReferences>()},
        {"TutorialControllerInstaller", "TutorialControllerBase",
         Resolves<TutorialControllerBase>()},
        {"MiddleMenInstallerForGameScene", "InteractionManagerAndCollectGoalMiddleMan",
         Resolves<InteractionManagerAndCollectGoalMiddleMan>()},
        {"MiddleMenInstallerForGameScene", "Match3LevelInitializerMiddleMan",
         Resolves<Match3LevelInitializerMiddleMan>()},
        {"MiddleMenInstallerForGameScene", "GameSceneAndSceneLoaderMiddleMan",
         Resolves<GameSceneAndSceneLoaderMiddleMan>()},
        {"MiddleMenInstallerForGameScene", "GPBoosterDecrementMiddleMan",
         Resolves<GPBoosterDecrementMiddleMan>()},
        {"MiddleMenInstallerForGameScene", "GameplayHapticMediator",
         Resolves<GameplayHapticMediator>()},
        {"MiddleMenInstallerForGameScene", "UserReportingAndGameplayLoggerMiddleMan",
         Resolves<UserReportingAndGameplayLoggerMiddleMan>()},
        {"MiddleMenInstallerForGameScene", "TutorialSoundMiddleMan",
         Resolves<TutorialSoundMiddleMan>()},
        {"MiddleMenInstallerForGameScene", "PlayOnRewardedEventHandler",
         Resolves<PlayOnRewardedEventHandler>()},
        {"MiddleMenInstallerForGameScene", "PlatformControllerGameLooperManagerMiddleMan",
         Resolves<PlatformControllerGameLooperManagerMiddleMan>()},
        {"GameSceneAnalyticsEventHandlerInstaller", "MediationEventHandler",
         Resolves<MediationEventHandler>()},
        {"GameSceneAnalyticsEventHandlerInstaller", "VirtualCurrencyGameSceneEventHandler",
         Resolves<VirtualCurrencyGameSceneEventHandler>()},
        {"GameSceneAnalyticsEventHandlerInstaller", "StoreOpenEventSender",
         Resolves<StoreOpenEventSender>()},
        {"GameSceneAnalyticsEventHandlerInstaller", "BoosterUsageEventSenderVared3A",
         Resolves<BoosterUsageEventSenderVared3A>()},
        {"GameSceneAnalyticsEventHandlerInstaller", "PopupEventsHandler",
         Resolves<PopupEventsHandler>()},
        {"GameSceneLevelDesignEventSenderInstaller", "Vared3ALevelDesignEventSender",
         Resolves<Vared3ALevelDesignEventSender>()},
        {"GameSceneLevelDesignEventSenderInstaller", "DailyEventLevelDesignEvent",
         Resolves<DailyEventLevelDesignEvent>()},
    };
    // Shares the static table with the caller, who must not change it; the const return type
    // enforces that.
    return rows;
}

// Adds nothing to the fixture it derives from, but gives the test a suite name of its own, so it
// can be filtered and reported apart from other tests on the same fixture. Booting, the world and
// access to the project's container are inherited.
class ComposedBindingsMapTest : public test::BootRoadTest {};

// Goes through the boot to reach the map, then checks two tables in one run, since both contexts
// are alive at that point. The project rows are examined after the boot has finished, so they are
// judged in the state the game has when the map is showing.
TEST_F(ComposedBindingsMapTest, EveryProjectAndMapRowResolvesInItsContext) {
    // Has to come first: the wait below watches for the scene change that the boot leads to.
    Boot();
    // The wait is bounded by 200, so a boot that never reaches the map ends in a failure instead
    // of hanging. ASSERT leaves the test at once, because with another scene active the map rows
    // would all be asked of the wrong place and bury the real cause.
    ASSERT_TRUE(world->RunUntil([&] { return ActiveScene() == SceneNames::Map; }, 200));
    // Lets the world run for another half second after the map becomes the active scene, so the
    // rows are not checked at the very moment of the switch.
    world->RunSeconds(0.5);
    // The project's rows are checked before the map's context is looked up. If that lookup fails
    // and ends the test, the result for the project is already on record.
    auto project = UnresolvedRows(Project(), ProjectRows());
    // EXPECT, unlike ASSERT, lets the test go on, so broken project rows do not hide broken map
    // rows. The streamed text is put together only when the expectation fails, so a passing run
    // never calls JoinedRows.
    EXPECT_TRUE(project.empty()) << "project:" << JoinedRows(project);
    // Finds the scene's context among the live objects by type. The pointer is only borrowed for
    // the check and is not released here.
    auto* map = world->Runtime().FindFirstObjectOfType<PevSceneContext>();
    // The next statement dereferences the pointer, so a missing context must stop the test here;
    // an EXPECT would carry on into a null dereference.
    ASSERT_NE(map, nullptr);
    // The scene's container is passed rather than Project(), since these rows are about what the
    // map's own context can resolve.
    auto unresolved = UnresolvedRows(*map->GetContainer(), MapRows());
    // The label "Map:" sets this list apart from the "project:" one when both fail in the same
    // run.
    EXPECT_TRUE(unresolved.empty()) << "Map:" << JoinedRows(unresolved);
}

// A separate suite, because the level scene is reached through a different fixture: it loads the
// scene directly and does not go through the boot and the map. gtest also requires all tests of
// one suite to share a fixture class, so the two tests could not sit under one name.
class ComposedBindingsGameTest : public test::LevelSceneFixture {};

// Checks the level scene's rows only. The project's table is covered by the map test and is not
// run again, so a broken project binding shows up here only if it stops a scene row from resolving
// or the scene from loading.
TEST_F(ComposedBindingsGameTest, EveryLevelSceneRowResolvesInTheGameScene) {
    // The level is chosen before the scene is loaded, so that Load already finds level 1 selected.
    // Keep the two calls in this order.
    UseShippedLevel(1);
    Load(SceneNames::Game);
    // Scene() supplies the container directly, so there is no context lookup and no null check as
    // in the map test.
    auto unresolved = UnresolvedRows(Scene(), GameRows());
    // The only expectation in this test, so a failure prints the complete list of broken level
    // scene rows, each with its installer, contract and reason.
    EXPECT_TRUE(unresolved.empty()) << "Game:" << JoinedRows(unresolved);
}

}  // namespace
}  // namespace pev
