/*
 * Composes the level scene in three stages: the gameplay managers as root objects, one context
 * object that gathers the installers, and the builders of the board, the bars and the other
 * on-screen parts. The managers come first so that the installers can be given references to them.
 * Most builders add installers of their own to the same context object, and some pass results on:
 * the board yields the holder bar's root, and the top bar yields the anchors for board effects,
 * the coin bar and the crowns. The context component is added at the very end, once the installers
 * are in place.
 */
#include "app/scene_builders/level_common_scene_builder.h"

#include <string>

#include "app/installers/ads_analytics/game_scene_level_design_event_sender_installer.h"
#include "app/installers/ads_analytics/rewarded_ads_installer.h"
#include "app/installers/ads_analytics/scene_analytics_event_handler_installers.h"
#include "app/installers/gameplay/can_spawn_power_ups_installer.h"
#include "app/installers/gameplay/game_win_rewards_installer.h"
#include "app/installers/gameplay/level_data_provider_game_installer.h"
#include "app/installers/gameplay/vared3a_gameplay_data_controller_installer.h"
#include "app/installers/gameplay/vared3a_level_initializer_installer.h"
#include "app/installers/live_events/battle_pass_iap_handler_installer.h"
#include "app/installers/live_events/daily_event_gameplay_installer.h"
#include "app/installers/middle_men/middle_men_installer_for_game_scene.h"
#include "app/installers/purchases/purchase_popups_installer.h"
#include "app/installers/ui/level_view_sources_installer.h"
#include "app/installers/ui/ui_neighbour_services_installer.h"
#include "app/scene_builders/crown_objects_builder.h"
#include "app/scene_builders/currency_bars_builder.h"
#include "app/scene_builders/level_board_builder.h"
#include "app/scene_builders/level_bottom_bar_builder.h"
#include "app/scene_builders/level_bottom_boosters_builder.h"
#include "app/scene_builders/level_loading_installers.h"
#include "app/scene_builders/level_lose_chain_builder.h"
#include "app/scene_builders/level_play_on_builder.h"
#include "app/scene_builders/level_power_ups_builder.h"
#include "app/scene_builders/level_tap_to_see_builder.h"
#include "app/scene_builders/level_top_bar_builder.h"
#include "app/scene_builders/test_panel_builder.h"
#include "gameplay/board/level_holder_bar_builder.h"
#include "gameplay/board/ui_holder_installer.h"
#include "gameplay/installers/game_input_manager_installer.h"
#include "gameplay/installers/game_looper_manager_installer.h"
#include "gameplay/installers/game_state_manager_installer.h"
#include "gameplay/installers/interaction_manager_installer.h"
#include "gameplay/level/vared3a_gameplay_data_controller.h"
#include "gameplay/level/vared3a_level_initializer.h"
#include "gameplay/loop/game_input_manager.h"
#include "gameplay/loop/game_looper_manager.h"
#include "gameplay/loop/game_state_manager.h"
#include "gameplay/loop/interaction_manager.h"
#include "gameplay/topbar/game_top_bar_ui.h"
#include "levelend/level_exit/level_exit_buttons.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "startup/contexts/pev_scene_context.h"
#include "ui/popup/popup_canvas_builder.h"

namespace pev {
namespace {

// These paths are looked up by name below the top bar's transform, so renaming or moving a node in
// the top bar template means changing them here too.
constexpr const char* kTimerAnchor = "TimeGroup/LevelTimer";
constexpr const char* kTimerIconAnchor = "TimeGroup/TimerIcon";
constexpr const char* kEventCounterAnchor = "SpecialItemCounter";
constexpr const char* kCoinBarSlot = "CoinBarAnchor";

// Gives T a root object of its own, so the order of these calls also decides the order in which
// the components start.
template <class T>
T* CreateComponent(const char* name) {
    return engine::GameObject::Create(name)->AddComponent<T>();
}

// The looper's template of each mode; only Default exists.
void SetLoopTemplates(GameLooperManager& looper) {
    auto* prefab = engine::AssetLibrary::Instance().LoadTemplate(
        LevelCommonSceneBuilder::kDefaultLoopTemplateKey);
    // Without the template gameLoopPrefabs gets no Default entry, but the rest of the scene is
    // still built.
    if (prefab == nullptr) {
        engine::Debug::LogError(LevelCommonSceneBuilder::kNoDefaultLoopTemplate);
        return;
    }
    looper.gameLoopPrefabs.Set(GameLoopType::Default,
                               engine::Ref<const engine::ObjectTemplate>(prefab));
}

// Board effects fly to the timer, its icon and the event counter of the top bar itself.
void UseTopBarAnchors(engine::GameObject& context, GameTopBarUI* topBar) {
    // The installer must already be on the context, so this runs after the board and the holder
    // bar are built. With no top bar or no installer it returns without a log, and the anchors set
    // earlier stay in use.
    auto* holder = context.GetComponent<UIHolderInstaller>();
    if (topBar == nullptr || holder == nullptr) return;
    auto anchor = [&](const char* path, engine::Ref<engine::RectTransform>& into) {
        // A dynamic_cast of null gives null, so the one check below covers both a node that is not
        // found and a node that is not a RectTransform.
        auto* rect = dynamic_cast<engine::RectTransform*>(topBar->transform()->Find(path));
        if (rect == nullptr) {
            engine::Debug::LogError(std::string("LevelCommonSceneBuilder | The top bar lacks '") +
                                    path + "'");
            // Leaves this anchor as it was; the other paths are still tried.
            return;
        }
        into = engine::Ref<engine::RectTransform>(rect);
    };
    anchor(kTimerAnchor, holder->levelTimerTransform);
    anchor(kTimerIconAnchor, holder->levelTimerIconTransform);
    anchor(kEventCounterAnchor, holder->specialItemCounterTransform);
}

}  // namespace

void LevelCommonSceneBuilder::Build(engine::Scene) {
    // Root objects start in creation order: the game state manager must have started before
    // the initializer starts the first-time chain, which may set the state.
    auto* gameStateManager = CreateComponent<GameStateManager>("GameStateManager");
    auto* interactionManager = CreateComponent<InteractionManager>("InteractionManager");
    auto* gameInputManager = CreateComponent<GameInputManager>("GameInputManager");
    auto* gameLooperManager = CreateComponent<GameLooperManager>("GameLooperManager");
    SetLoopTemplates(*gameLooperManager);
    auto* gameplayData = CreateComponent<Vared3AGameplayDataController>("GameplayDataController");
    auto* initializer = CreateComponent<Vared3ALevelInitializer>("LevelInitializer");

    // The one object that carries the scene's installers. It stays without its context component
    // until the end of this method, so the calls in between can still add to it.
    auto* context = engine::GameObject::Create("SceneContext");
    AddLevelLoadingInstallers(*context);
    PopupCanvasBuilder::Build(*context);
    context->AddComponent<PurchasePopupsInstaller>();
    context->AddComponent<BattlePassIAPHandlerInstaller>();
    // The returned root is kept for LevelHolderBar::Build further down, which needs it as the
    // parent of the bar's slots.
    auto* holderBar = LevelBoardBuilder::Build(*context);
    // Each of these installers only carries a reference to a manager created above. The reference
    // is assigned after AddComponent returns, which is early enough because the context component
    // comes later.
    context->AddComponent<GameLooperManagerInstaller>()->gameLooperManager =
        engine::Ref<GameLooperManager>(gameLooperManager);
    context->AddComponent<GameStateManagerInstaller>()->gameStateManager =
        engine::Ref<GameStateManager>(gameStateManager);
    context->AddComponent<InteractionManagerInstaller>()->interactionManager =
        engine::Ref<InteractionManager>(interactionManager);
    context->AddComponent<GameInputManagerInstaller>()->gameInputManager =
        engine::Ref<GameInputManager>(gameInputManager);
    LevelHolderBar::Build(*context, holderBar);
    context->AddComponent<Vared3ALevelInitializerInstaller>()->vared3ALevelInitializer =
        engine::Ref<Vared3ALevelInitializer>(initializer);
    context->AddComponent<Vared3AGameplayDataControllerInstaller>()->vared3AGameplayDataController =
        engine::Ref<Vared3AGameplayDataController>(gameplayData);
    context->AddComponent<LevelDataProviderGameInstaller>();
    context->AddComponent<CanSpawnPowerUpsInstaller>();
    context->AddComponent<GameWinRewardsInstaller>();
    context->AddComponent<RewardedAdsGameSceneInstaller>();
    context->AddComponent<DailyEventGameplayInstaller>();
    context->AddComponent<MiddleMenInstallerForGameScene>();
    context->AddComponent<UiNeighbourServicesInstaller>();
    context->AddComponent<LevelViewSourcesInstaller>();
    context->AddComponent<GameSceneAnalyticsEventHandlerInstaller>();
    context->AddComponent<GameSceneLevelDesignEventSenderInstaller>();
    // The builders from here on that take the context put their installers on it, so a new one
    // belongs above the line that adds PevSceneContext.
    LevelBottomBoostersBuilder::Build(*context);
    LevelBottomBarBuilder::Build(*context);
    LevelPowerUpsBuilder::Build(*context);
    LevelLoseChainBuilder::Build(*context);
    LevelPlayOnBuilder::Build(*context);
    // Takes no context and adds no installer. It returns null when the mask's material is missing,
    // and the scene is then built without the mask.
    LevelTapToSeeBuilder::Build();
    // Null when the top bar's template is missing. The next three steps allow for that:
    // UseTopBarAnchors returns at once, and the coin bar and crown builders are given a null
    // parent.
    auto* topBar = LevelTopBarBuilder::Build(*context);
    UseTopBarAnchors(*context, topBar);
    // The slot is looked up under the top bar, so this has to follow LevelTopBarBuilder::Build. A
    // top bar without a "CoinBarAnchor" node leads to the same null parent as no top bar.
    CurrencyBarsBuilder::BuildLevelCoinBar(topBar ? topBar->transform()->Find(kCoinBarSlot)
                                                  : nullptr);
    CrownObjectsBuilder::BuildLevel(topBar ? topBar->transform() : nullptr);
    CreateComponent<GameQuitController>("GameQuitController");
    TestPanelBuilder::BuildForLevel();
    // Must stay last: the installers, and the references assigned to them above, have to be there
    // before the context component is added.
    context->AddComponent<PevSceneContext>();
}

}  // namespace pev
