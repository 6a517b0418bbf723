#include "app/scene_builders/map_scene_builder.h"
#include "app/installers/offers/offer_system_map_scene_installer.h"
#include "app/scene_builders/offers_map_button_builder.h"

#include <vector>

#include "app/installers/ads_analytics/map_scene_menu_play_power_up_usage_event_sender_installer.h"
#include "app/installers/ads_analytics/scene_analytics_event_handler_installers.h"
#include "app/installers/gameplay/level_data_provider_map_installer.h"
#include "app/installers/live_events/battle_pass_iap_handler_installer.h"
#include "app/installers/live_events/daily_event_sequence_controller_installer.h"
#include "app/installers/meta/dialogue_installer.h"
#include "app/installers/offers/banner_system_installers.h"
#include "app/installers/purchases/purchase_popups_installer.h"
#include "app/installers/reward_features/cross_promo_installer.h"
#include "app/installers/reward_features/reach_installers.h"
#include "app/installers/sequence/map_sequence_installer.h"
#include "app/installers/ui/map_ui_manager_installer.h"
#include "app/installers/ui/ui_neighbour_services_installer.h"
#include "app/scene_builders/battle_pass_map_button_builder.h"
#include "app/scene_builders/campaign_theme_map_button_builder.h"
#include "app/scene_builders/cross_promo_map_button_builder.h"
#include "app/scene_builders/crown_objects_builder.h"
#include "app/scene_builders/currency_bars_builder.h"
#include "app/scene_builders/decoration_screen_builder.h"
#include "app/scene_builders/endless_treasure_map_button_builder.h"
#include "app/scene_builders/level_loading_installers.h"
#include "app/scene_builders/map_concept_room_builder.h"
#include "app/scene_builders/map_daily_event_bar_builder.h"
#include "app/scene_builders/map_feature_button_parts.h"
#include "app/scene_builders/map_features_builder.h"
#include "app/scene_builders/map_in_out_targets_builder.h"
#include "app/scene_builders/map_level_button_builder.h"
#include "app/scene_builders/map_life_bar_builder.h"
#include "app/scene_builders/map_pager_builder.h"
#include "app/scene_builders/map_room_chain_builder.h"
#include "app/scene_builders/map_rooms_page_builder.h"
#include "app/scene_builders/map_share_builder.h"
#include "app/scene_builders/piggy_bank_map_button_builder.h"
#include "app/scene_builders/remove_ads_campaign_map_button_builder.h"
#include "app/scene_builders/rewarded_campaign_map_button_builder.h"
#include "app/scene_builders/star_reach_map_button_builder.h"
#include "app/scene_builders/test_panel_builder.h"
#include "app/scene_builders/win_streak_map_button_builder.h"
#include "live_events/battle_pass/map/battle_pass_map_button.h"
#include "live_events/win_streak/map/win_streak_map_button.h"
#include "live_features/piggy_bank/map/piggy_bank_map_button.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "startup/contexts/pev_scene_context.h"
#include "tutorial/controllers/meta_tutorial_controller.h"
#include "tutorial/installers/tutorial_controller_installer.h"
#include "ui/buttons/map_buttons/map_button.h"
#include "ui/popup/popup_canvas_builder.h"
#include "ui/toolkit/state_modifiers/change_local_position_base.h"
#include "ui/toolkit/state_modifiers/slide_meta_buttons.h"

namespace pev {

namespace {

constexpr const char* kDecorationTutorial = "tutorial/Decoration";
// How far a meta button slides out: past the screen's edge from anywhere on it.
constexpr float kMetaButtonSlide = 1200.0f;

}  // namespace

namespace {

// A meta button's slide: moved only by the tutorial's slide steps, it listens to no signal.
// It comes back to where it stood when it slid out (a feature button is placed, and shown,
// after the scene starts); a hidden button is moved at once, and a slide in before any slide
// out leaves it where it is.
class MapMetaButtonSlide final : public ChangeLocalPositionBase {
  public:
    engine::Vector3 GetNewPosition() override {
        if (!out_) defaultPosition = transform()->localPosition();
        return defaultPosition + offset;
    }
    void ChangePosition(engine::Vector3 position) override {
        const engine::Vector3 away = defaultPosition + offset;
        const bool goingOut = position.x == away.x && position.y == away.y;
        if (!goingOut && !out_) return;
        out_ = goingOut;
        if (!gameObject()->activeInHierarchy()) {
            transform()->SetLocalPosition(position);
            return;
        }
        ChangeLocalPositionBase::ChangePosition(position);
    }

  protected:
    void SubscribeToEvents() override {}
    void UnsubscribeFromEvents() override {}

  private:
    bool out_ = false;
};

// The map's meta buttons (the feature buttons beside the map) and the two slides the
// decoration tutorial moves them with: each slides out past its own side of the screen and
// back. The decoration button stays: the tutorial has the player press it in between.
void BuildMetaButtonSlides(engine::GameObject& sceneContext) {
    auto* mapUi = sceneContext.GetComponent<MapUIManagerInstaller>();
    engine::RectTransform* canvas = MapFeatureButtonParts::MapCanvas(
        sceneContext, "MapSceneBuilder | No map canvas for the meta buttons' slides.");
    if (!mapUi || !canvas) return;
    std::vector<engine::RectTransform*> buttons;
    for (std::size_t i = 0; i < canvas->childCount(); ++i) {
        auto* child = canvas->GetChild(i)->gameObject();
        if (child->GetComponent<MapButtonInOut>() && child->rectTransform())
            buttons.push_back(child->rectTransform());
    }
    std::vector<engine::Ref<ChangePositionBase>> slides;
    for (engine::RectTransform* rect : buttons) {
        // Left of the middle slides left, else right: a screen's width is always enough.
        const float side = rect->TransformPoint({0, 0, 0}).x <
                                   canvas->TransformPoint({canvas->rect().center().x, 0, 0}).x
                               ? -1.0f
                               : 1.0f;
        auto* slide =
            rect->gameObject()->AddComponent<MapMetaButtonSlide>([&](MapMetaButtonSlide& c) {
                c.offset = {side * kMetaButtonSlide, 0.0f, 0.0f};
                c.useCustomDefaultPosition = true;
                c.moveDuration = 0.3f;
            });
        slides.emplace_back(slide);
    }
    auto* holder = engine::GameObject::Create("MetaButtonSlides", sceneContext.transform());
    auto* in = holder->AddComponent<SlideInMetaButtons>(
        [&](SlideInMetaButtons& s) { s._changePoisitionsList = slides; });
    auto* out = holder->AddComponent<SlideOutMetaButtons>(
        [&](SlideOutMetaButtons& s) { s._changePoisitionsList = slides; });
    mapUi->_slideInMetaButtons = engine::Ref<SlideInMetaButtons>(in);
    mapUi->_slideOutMetaButtons = engine::Ref<SlideOutMetaButtons>(out);
}

}  // namespace

void MapSceneBuilder::Build(engine::Scene) {
    auto* context = engine::GameObject::Create("SceneContext");
    AddLevelLoadingInstallers(*context);
    context->AddComponent<LevelDataProviderMapInstaller>();
    PopupCanvasBuilder::Build(*context);
    context->AddComponent<PurchasePopupsInstaller>();
    context->AddComponent<BattlePassIAPHandlerInstaller>();
    context->AddComponent<UiNeighbourServicesInstaller>();
    context->AddComponent<MapSceneAnalyticsEventHandlerInstaller>();
    context->AddComponent<MapSceneMenuPlayPowerUpUsageEventSenderInstaller>();
    context->AddComponent<StarReachSystemInstaller>();
    context->AddComponent<BannerSystemMapSceneInstaller>();
    MapPagerBuilder::Build(*context);
    CurrencyBarsBuilder::BuildMapTopBar(*context);
    MapLifeBarBuilder::Build(*context);
    MapInOutTargetsBuilder::Build(*context);
    MapConceptRoomBuilder::Build(*context);
    engine::GameObject* decoration = DecorationScreenBuilder::BuildMap(*context);
    if (decoration) MapRoomChainBuilder::Build(*decoration);
    MapRoomsPageBuilder::Build(*context);
    MapShareBuilder::Build(*context);
    MapLevelButtonBuilder::Build(*context);
    CrownObjectsBuilder::BuildMap(*context);
    MapFeaturesBuilder::Build(*context);
    RemoveAdsCampaignMapButtonBuilder::Build(*context);
    RewardedCampaignMapButtonBuilder::Build(*context);
    CampaignThemeMapButtonBuilder::Build(*context);
    EndlessTreasureMapButtonBuilder::Build(*context);
    CrossPromoMapButtonBuilder::Build(*context);
    WinStreakMapButtonUI* winStreakButton = WinStreakMapButtonBuilder::Build(*context);
    BattlePassMapButtonController* battlePassButton = BattlePassMapButtonBuilder::Build(*context);
    PiggyBankMapButtonController* piggyBankButton = PiggyBankMapButtonBuilder::Build(*context);
    StarReachMapButtonBuilder::Build(*context);
    MapDailyEventBarBuilder::Build(*context);
    OffersMapButtonBuilder::Build(*context);
    auto* offers = context->AddComponent<OfferSystemMapSceneInstaller>();
    offers->defaultInOutController =
        engine::AssetLibrary::Instance().Load<InOutController<ConsumableData>>(
            OfferSystemMapSceneInstaller::kDefaultInOutController);
    offers->floatInOutController =
        engine::AssetLibrary::Instance().Load<InOutController<ConsumableData>>(
            OfferSystemMapSceneInstaller::kFloatInOutController);
    // The old chain runs nothing in this game; its daily-event element is still the map's.
    context->AddComponent<MapSequenceElementInstaller>()->dailyEventSequenceController =
        engine::Ref<DailyEventSequenceController>(
            engine::GameObject::Create("DailyEventSequenceController")
                ->AddComponent<DailyEventSequenceController>());
    // Made at every map entry: its entry and ranges follow the level the player comes back with.
    context->AddComponent<CrossPromoInstaller>()->_crossPromoInGameDataSo =
        engine::Ref<CrossPromoInGameDataSo>(
            engine::AssetLibrary::Instance().Load<CrossPromoInGameDataSo>(
                CrossPromoInstaller::kInGameDataKey));
    BuildMetaButtonSlides(*context);
    // Above the page's buttons: in inspect mode the quest bar takes the taps on its buttons.
    if (decoration) decoration->transform()->SetAsLastSibling();
    auto* tutorials =
        engine::GameObject::Create("TutorialController")->AddComponent<MetaTutorialController>();
    context->AddComponent<TutorialControllerInstaller>()->tutorialControllerBase =
        engine::Ref<TutorialControllerBase>(tutorials);
    // After the scene's services, so that its elements and controller find them all; the
    // controller is made with the scene and so hears the scene's own load.
    auto* sequence = context->AddComponent<MapSequenceInstaller>();
    sequence->_gameWinDefaultInOutController =
        engine::AssetLibrary::Instance().Load<InOutController<ConsumableData>>(
            MapSequenceInstaller::kDefaultInOutController);
    sequence->_decorationTutorial = engine::Ref<TutorialAbstract>(
        engine::AssetLibrary::Instance().Load<TutorialAbstract>(kDecorationTutorial));
    // The flyer's win-streak steps fly this button in.
    sequence->_winStreakMapButton = engine::Ref<MapButton>(winStreakButton);
    sequence->_battlePassMapButton = engine::Ref<MapButton>(battlePassButton);
    sequence->_piggyBankMapButton = engine::Ref<MapButton>(piggyBankButton);
    // Last on the canvas, so the panel covers the map.
    TestPanelBuilder::Build(*context);
    context->AddComponent<PevSceneContext>()->dataAssetInstallers.emplace_back(
        engine::AssetLibrary::Instance().Load<DialogueInstaller>(DialogueInstaller::kDefaultAsset));
}

}  // namespace pev
