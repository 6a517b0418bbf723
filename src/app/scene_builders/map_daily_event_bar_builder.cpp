/*
 * Assembles the bar's widget tree in code, keeps the pieces in local pointers and then hands them
 * to the controllers through the AddComponent callbacks. Three siblings end up on the map canvas:
 * the bar, a full-screen fly-in layer and a small controller object that points back at the bar.
 * The fly-in layer is made before the bar's UI component because that component takes a pointer to
 * it. The pager's installer must already sit on the scene context with its slider menu controller
 * set; otherwise nothing is created and the result is null.
 */
#include "app/scene_builders/map_daily_event_bar_builder.h"
#include "app/scene_builders/art_pictures.h"
#include "app/scene_builders/ui_parts.h"

#include "app/installers/ui/map_ui_manager_installer.h"
#include "live_events/daily_event/map/daily_event_map_in_out_controller.h"
#include "live_events/daily_event/map/daily_event_progress_bar_controller.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/debug.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/text.h"
#include "ui/buttons/slider_menu/slider_menu_controller.h"

namespace pev {
namespace {

constexpr const char* kNoCanvas = "MapDailyEventBarBuilder | The map has no canvas for the bar.";
constexpr const char* kParameters = "live_events/DailyEventInOutParameters";
constexpr float kBarWidth = 360.0f;
constexpr float kBarHeight = 110.0f;
constexpr float kTopOffset = -260.0f;
constexpr float kIconSize = 90.0f;

// The size is added to the rectangle the anchors span. With equal anchors it is the part's real
// size; with split anchors and a size of {0, 0} the part fills the anchored share of its parent.
// The slider's 0.25 to 0.75 by 0.55 to 0.85 of a 360 by 110 bar comes to 180 by 33.
engine::GameObject* Part(const char* name, engine::Transform* parent, engine::Vector2 anchorMin,
                         engine::Vector2 anchorMax, engine::Vector2 size) {
    auto* object = engine::GameObject::CreateUI(name, parent);
    auto* rect = object->rectTransform();
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetSizeDelta(size);
    return object;
}

// Labels take no raycasts, so a tap on the text is left to the button beneath it.
engine::Text* Label(const char* name, engine::Transform* parent, engine::Vector2 anchorMin,
                    engine::Vector2 anchorMax, engine::Vector2 size) {
    auto* text = UiParts::Centred(
        Part(name, parent, anchorMin, anchorMax, size)->AddComponent<engine::Text>());
    text->SetRaycastTarget(false);
    return text;
}

}  // namespace

DailyEventProgressBarUI* MapDailyEventBarBuilder::Build(engine::GameObject& sceneContext) {
    auto* pager = sceneContext.GetComponent<MapUIManagerInstaller>();
    // A missing installer, an unset slider menu controller and a missing canvas all end in the
    // same null and the same log line.
    engine::RectTransform* canvas =
        pager && pager->_sliderMenuController ? pager->_sliderMenuController->MapCanvas() : nullptr;
    if (!canvas) {
        engine::Debug::LogError(kNoCanvas);
        return nullptr;
    }
    engine::Transform* parent = canvas->transform();
    auto* bar = Part(kBarName, parent, {0.0f, 1.0f}, {0.0f, 1.0f}, {kBarWidth, kBarHeight});
    // Measured from the canvas's top left corner. With a centred pivot, x = 360 / 2 + 20 = 200
    // leaves a gap of 20 at the left, and y = -260 puts the bar's top edge 205 below the canvas's.
    bar->rectTransform()->SetAnchoredPosition({kBarWidth / 2 + 20.0f, kTopOffset});
    // Hidden before the first component is added, so the components wake only once the bar is
    // shown, with their fields already filled.
    bar->SetActive(false);
    // Dark, as the map's other bars: its texts are white.
    ArtPictures::Show(*bar->AddComponent<engine::Image>(), "Panel", true)
        ->SetColor({0.12f, 0.16f, 0.3f, 0.9f});
    auto* button = bar->AddComponent<engine::Button>();

    auto* icon =
        Part("TargetImage", bar->transform(), {0.0f, 0.5f}, {0.0f, 0.5f}, {kIconSize, kIconSize})
            ->AddComponent<engine::Image>();
    auto* slider = Part("ProgressBar", bar->transform(), {0.25f, 0.55f}, {0.75f, 0.85f}, {0, 0})
                       ->AddComponent<engine::Slider>();
    // The slider only displays progress; the player must not be able to drag it.
    slider->SetInteractable(false);
    // The count has the slider's own anchors and is created after it, so it is drawn over the
    // slider.
    auto* count = Label("ProgressText", bar->transform(), {0.25f, 0.55f}, {0.75f, 0.85f}, {0, 0});
    auto* time = Label("RemainingTime", bar->transform(), {0.25f, 0.1f}, {0.75f, 0.45f}, {0, 0});
    auto* reward =
        Part("RewardImage", bar->transform(), {1.0f, 0.5f}, {1.0f, 0.5f}, {kIconSize, kIconSize});
    auto* rewardImage = reward->AddComponent<engine::Image>();
    // A child of the reward picture, not of the bar, so it moves and hides with the picture. It
    // covers the lowest 35 percent, 31.5 of the 90 units.
    auto* amount = Label("RewardAmount", reward->transform(), {0.0f, 0.0f}, {1.0f, 0.35f}, {0, 0});
    // The chest has the same anchors and size as the reward picture, so both share one spot at the
    // bar's right edge. It starts hidden, leaving the picture in view.
    auto* chest =
        Part("Chest", bar->transform(), {1.0f, 0.5f}, {1.0f, 0.5f}, {kIconSize, kIconSize});
    chest->AddComponent<engine::Image>();
    chest->SetActive(false);
    // The chest carries a button of its own, apart from the one that covers the whole bar.
    auto* popover = chest->AddComponent<engine::Button>();
    auto* particle = Part("RewardChangeParticle", reward->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                          {kIconSize, kIconSize});
    particle->SetActive(false);

    // A sibling of the bar, not a child, so it can play while the bar is hidden. It is created
    // later and therefore drawn above the bar.
    auto* flyInObject = Part(kFlyInName, parent, {0.0f, 0.0f}, {1.0f, 1.0f}, {0, 0});
    auto* dim = Part("Background", flyInObject->transform(), {0.0f, 0.0f}, {1.0f, 1.0f}, {0, 0});
    auto* dimImage = dim->AddComponent<engine::Image>();
    dimImage->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    // The dim covers the whole canvas; if it took raycasts it would swallow the taps meant for the
    // map while active.
    dimImage->SetRaycastTarget(false);
    dim->SetActive(false);
    auto* target = Part("TargetParticle", flyInObject->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                        {kIconSize, kIconSize});
    target->SetActive(false);
    auto* glow = Part("Glow", flyInObject->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0});
    glow->SetActive(false);
    auto* sparkle = Part("Sparkle", flyInObject->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0});
    sparkle->SetActive(false);
    // The callbacks capture locals by reference, so they may only run inside the AddComponent call
    // and must not be stored.
    auto* flyIn = flyInObject->AddComponent<DailyEventMapInOutController>(
        [&](DailyEventMapInOutController& c) {
            c.background = dimImage;
            c.dailyEventInOutParameters =
                engine::AssetLibrary::Instance().Load<DailyEventInOutParameters>(kParameters);
            c.inOutParent = flyInObject->transform();
            c.dailyEventTargetParticle = target;
            c.dailyEventGlowParticle = glow;
            c.dailyEventSparkleParticle = sparkle;
        });

    bar->AddComponent<DailyEventProgressBarButtonListener>(
        [&](DailyEventProgressBarButtonListener& l) { l._button = button; });
    auto* ui = bar->AddComponent<DailyEventProgressBarUI>([&](DailyEventProgressBarUI& b) {
        b.dailyEventMapInOutController = flyIn;
        b.progressBar = slider;
        b.progressText = count;
        b.chest = chest;
        b.popoverButton = popover;
        b.rewardPopoverSpawn = chest->transform();
        b.rewardImage = rewardImage;
        b.rewardAmount = amount;
        b._rewardChangeParticle = particle;
        b.remainingTimeText = time;
        b.targetImage = icon;
    });
    // The controller needs an active object of its own: placed on the hidden bar it would not run
    // and could never show it.
    Part(kBarControllerName, parent, {0.0f, 0.0f}, {0.0f, 0.0f}, {0, 0})
        ->AddComponent<DailyEventProgressBarController>(
            [&](DailyEventProgressBarController& c) { c.dailyEventBar = bar; });
    return ui;
}

}  // namespace pev
