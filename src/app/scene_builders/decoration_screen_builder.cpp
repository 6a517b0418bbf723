/*
 * Builds the decoration interface as a tree of named UI objects, once for the map page and once
 * for the preview's canvas. Helpers make the tap catcher, the quest bar, the progress bar and the
 * brush button; the two entry points arrange them under one root and pass the pointers to
 * controllers on that root. Parts that depend on the state start hidden. Button listeners come
 * last, because they look elements up by name in the finished tree. The map build also attaches
 * preview reactions to the pager's camera and canvas, so the pager must exist by then.
 */
#include "app/scene_builders/decoration_screen_builder.h"

#include <string>
#include <vector>

#include "app/installers/ui/map_ui_manager_installer.h"
#include "app/scene_builders/art_pictures.h"
#include "app/scene_builders/decoration_buttons_builder.h"
#include "app/scene_builders/map_page.h"
#include "app/scene_builders/map_pager_builder.h"
#include "app/scene_builders/ui_parts.h"
#include "meta/preview/decoration_preview_views.h"
#include "meta/screen/decoration_bar_ui_controller.h"
#include "meta/screen/decoration_complete_sequence_controller.h"
#include "meta/screen/decoration_lotus_progress_bar_ui.h"
#include "meta/screen/decoration_meta_button_controller.h"
#include "meta/screen/decoration_screen_controllers.h"
#include "meta/screen/on_concept_preview_actions.h"
#include "platform/base/composite_format.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/debug.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/rendering/material.h"
#include "platform/engine/rendering/particle_system.h"
#include "platform/engine/rendering/sprite.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform_utility.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/text.h"
#include "ui/buttons/slider_menu/slider_menu_controller.h"
#include "ui/popup/tween_sequence.h"

namespace pev {
namespace {

using DSB = DecorationScreenBuilder;

constexpr const char* kNoMapPage = "DecorationScreenBuilder | The map has no map page.";
constexpr const char* kChestTemplate = "decoration/screen/ProgressChest";
constexpr const char* kBluePrice = "decoration/screen/PriceText_Blue";
constexpr const char* kRedPrice = "decoration/screen/PriceText_Red";
constexpr const char* kStarIcon = "ui/atlases/Icon_Star";
constexpr float kVariationSize = 220.0f;
// The distance between picture centres, not the free space: 260 - 220 leaves 40 between
// neighbours.
constexpr float kVariationGap = 260.0f;
constexpr float kBarHeight = 460.0f;
// Above the pager's bottom bar.
constexpr float kBottomInset = 200.0f;
constexpr float kProgressWidth = 700.0f;
constexpr float kFillDuration = 0.5f;

// Short names for the shared part makers. A function pointer carries no default arguments, so
// calls through these names must pass every parameter. A second overload of one of these makers
// would leave auto with nothing definite to deduce.
constexpr auto* Stretched = &UiParts::Stretched;
constexpr auto* Placed = &UiParts::Placed;
constexpr auto* Label = &UiParts::Label;
constexpr auto* Localized = &UiParts::Localized;
constexpr auto* MakeButton = &UiParts::Button;

// The room's tap catcher over the whole screen; it draws nothing.
engine::GameObject* MakeRoomTapButton(engine::Transform* parent, bool raycast) {
    auto* object = Stretched(DSB::kRoomTapButton, parent);
    // The image is there to be hit by raycasts, as the button has no other graphic. The flag sets
    // whether the catcher takes taps from the start or lets them through to what lies beneath.
    auto* image = object->AddComponent<engine::Image>();
    image->SetColor({0, 0, 0, 0});
    image->SetRaycastTarget(raycast);
    object->AddComponent<engine::Button>();
    return object;
}

// Pointers into a freshly built quest bar, for the caller to wire into its own controllers. The
// objects belong to the scene tree; this struct only refers to them.
struct QuestBarParts {
    engine::GameObject* bar;
    engine::GameObject* highlight;
    // In the order of the element names, so index 0 is Variation_1 and index 2 is Variation_3.
    std::vector<engine::Ref<engine::Image>> images;
    engine::GameObject* confirm;
};

// The bar along the screen's lower edge with its variation pictures and the confirm
// button; hidden until a quest is inspected.
QuestBarParts MakeQuestBar(engine::Transform* parent) {
    QuestBarParts parts{};
    parts.bar = engine::GameObject::CreateUI(DSB::kQuestBar, parent);
    auto* rect = parts.bar->rectTransform();
    // The bar spans the full width and stands on its lower edge, 200 above the bottom, so it
    // covers the heights 200 to 660.
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 0.0f});
    rect->SetPivot({0.5f, 0.0f});
    rect->SetSizeDelta({0.0f, kBarHeight});
    rect->SetAnchoredPosition({0.0f, kBottomInset});
    ArtPictures::Show(*parts.bar->AddComponent<engine::Image>(), "Panel", true);
    // Made before the pictures so that it lies behind them. It shares their anchor and is 24
    // larger, which leaves a rim of 12 on each side of the picture it is placed behind.
    parts.highlight = Placed("Highlight", parts.bar->transform(), {0.5f, 0.6f},
                             {kVariationSize + 24, kVariationSize + 24}, {0.0f, 0.0f});
    auto* glow = parts.highlight->AddComponent<engine::Image>();
    glow->SetColor({1.0f, 0.85f, 0.3f, 1.0f});
    glow->SetRaycastTarget(false);
    parts.highlight->SetActive(false);
    for (int v = 1; v <= DSB::kVariationCount; ++v) {
        // Centres the row on the middle picture: v = 1, 2, 3 gives -260, 0, 260. The 2 is the
        // middle of exactly three, so another variation count needs another offset here; four
        // would run from -260 to 520.
        const float x = static_cast<float>(v - 2) * kVariationGap;
        auto* variation = Placed(Format(DSB::kVariationFormat, v), parts.bar->transform(),
                                 {0.5f, 0.6f}, {kVariationSize, kVariationSize}, {x, 0.0f});
        parts.images.emplace_back(variation->AddComponent<engine::Image>());
        variation->AddComponent<engine::Button>();
    }
    // Covers 35 to 145 above the bar's lower edge. The pictures are centred at 0.6 * 460 = 276 and
    // begin at 166, so 21 stay free between them.
    parts.confirm = MakeButton(DSB::kConfirmButton, parts.bar->transform(), {0.5f, 0.0f},
                               {360.0f, 110.0f}, {0.0f, 90.0f}, "OK");
    return parts;
}

engine::Material* Material(const char* key) {
    return engine::AssetLibrary::Instance().Load<engine::Material>(key);
}

// The count, the bar and the reward markers, under the currency bars.
DecorationLotusProgressBarUI* MakeProgressBar(engine::Transform* parent) {
    // Hangs from the top edge and covers 270 to 330 below it, so it clears both the 160 high
    // currency bar and the decoration title, which starts at 360.
    auto* object =
        Placed(DSB::kProgressBar, parent, {0.5f, 1.0f}, {kProgressWidth, 60.0f}, {0.0f, -300.0f});
    auto* background = object->AddComponent<engine::Image>();
    background->SetColor({0.1f, 0.1f, 0.2f, 0.8f});
    auto* fillArea = Stretched("FillArea", object->transform());
    auto* fill = Stretched("Fill", fillArea->transform());
    fill->AddComponent<engine::Image>()->SetColor({0.95f, 0.75f, 0.25f, 1.0f});
    auto* slider = object->AddComponent<engine::Slider>();
    // The slider only displays progress, so the player must not be able to drag it.
    slider->SetInteractable(false);
    slider->SetFillRect(fill->rectTransform());
    // Made after the fill and before the count, so the markers lie over the bar and the text lies
    // over the markers.
    auto* chests = Stretched("Chests", object->transform());
    auto* count = Placed("Count", object->transform(), {0.5f, 0.5f}, {300.0f, 60.0f}, {0, 0});
    auto* text = UiParts::Centred(count->AddComponent<engine::Text>());
    text->SetRaycastTarget(false);
    return object->AddComponent<DecorationLotusProgressBarUI>([&](DecorationLotusProgressBarUI& b) {
        b.progressBarSlider = slider;
        b.progressBarText = text;
        b.progressBarFillDuration = kFillDuration;
        // The view gets an empty container and a template rather than finished markers; none are
        // created here.
        b.chestContainer = chests->rectTransform();
        b.chestTemplate = engine::Ref<const engine::ObjectTemplate>(
            engine::AssetLibrary::Instance().Load<engine::ObjectTemplate>(kChestTemplate));
        b.chestSprite = ArtPictures::Get("Chest_Closed");
        b.tickSprite = ArtPictures::Get("Icon_Tick");
    });
}

// The ready look grows and shrinks the button for as long as it is ready.
TweenDataList ReadyPulse(engine::Transform* target) {
    TweenDataList list;
    list.name = "ready";
    // The last step returns to 1.0, so the button ends at its normal size and a repeat starts
    // without a jump. Played one after the other, the two steps take 0.8 seconds.
    for (float scale : {1.08f, 1.0f}) {
        TweenData step;
        step.objectToTween = engine::Ref<engine::Transform>(target);
        step.tweenType = TweenType::Scale;
        step.targetVector = {scale, scale, 1.0f};
        step.duration = 0.4f;
        list.TweenDatas.push_back(step);
    }
    return list;
}

// Stacks the looks of the button as separate child groups and gives them to its controller. Only
// the brush group starts visible; the ready glow, the home group and the particle start inactive,
// so the initial state is the plain brush.
void MakeBrushButton(engine::Transform* parent) {
    auto* button = MakeButton(DSB::kBrushButton, parent, {1.0f, 0.0f}, {200.0f, 200.0f},
                              {-140.0f, kBottomInset + 140.0f}, "");
    auto* ready = Stretched("Ready", button->transform());
    auto* glow = ready->AddComponent<engine::Image>();
    glow->SetColor({1.0f, 0.9f, 0.4f, 0.5f});
    // The glow covers the whole button, so it must let raycasts through to the button itself.
    glow->SetRaycastTarget(false);
    ready->SetActive(false);
    auto* brush = Stretched("Brush", button->transform());
    // Dark on the button's light face.
    constexpr engine::Color kOnLight{0.25f, 0.15f, 0.05f, 1.0f};
    Localized(Label(brush->transform(), "Decorate"), "Decoration_Decorate")->SetColor(kOnLight);
    auto* home = Stretched("Home", button->transform());
    Localized(Label(home->transform(), "Home"), "Decoration_Home")->SetColor(kOnLight);
    home->SetActive(false);
    auto* particleObject = engine::GameObject::CreateUI("ReadyParticle", button->transform());
    auto* particle = particleObject->AddComponent<engine::ParticleSystem>();
    particleObject->SetActive(false);
    // The pulse scales the button's own transform, so all its child groups grow and shrink with
    // it.
    auto* look = button->AddComponent<TweenSequence>(
        [&](TweenSequence& t) { t.sequences = {ReadyPulse(button->transform())}; });
    button->AddComponent<DecorationMetaButtonController>([&](DecorationMetaButtonController& c) {
        c._homeObject = home;
        c._brushObject = brush;
        c._readyGroup = ready;
        c._particle = particle;
        c._tweenSequence = look;
    });
}

// The map's camera and canvas make way for the preview while it is open.
void StepAsideForPreview(engine::GameObject& sceneContext) {
    // The pager is optional here: without the installer or its menu the step is skipped silently,
    // and the decoration screen still works without these reactions.
    auto* pager = sceneContext.GetComponent<MapUIManagerInstaller>();
    SliderMenuController* menu = pager ? pager->_sliderMenuController.Get() : nullptr;
    if (!menu) return;
    engine::Transform* holder = menu->_mapCameraTransform.Get();
    // A missing holder or camera skips only this part; the canvas below is still handled.
    if (engine::Transform* camera = holder ? holder->Find(MapPagerBuilder::kCameraName) : nullptr)
        camera->gameObject()->AddComponent<OnConceptPreviewActionsSetActive>(
            [](OnConceptPreviewActionsSetActive& a) { a._setActiveOnStart = false; });
    if (engine::RectTransform* canvasRect = menu->MapCanvas()) {
        engine::GameObject* canvas = canvasRect->gameObject();
        auto* raycaster = canvas->GetComponent<engine::GraphicRaycaster>();
        canvas->AddComponent<OnConceptPreviewActionsCanvasRaycast>(
            [&](OnConceptPreviewActionsCanvasRaycast& a) {
                // The list stays empty when the canvas has no raycaster, but the component is
                // added all the same. The raycaster is looked up once, now, so one added later
                // would not be included.
                if (raycaster) a._mapCanvasGraphicRaycaster.emplace_back(raycaster);
            });
    }
}

}  // namespace

// Returns the new root, or null after logging when there is no map page; in that case nothing has
// been created or attached.
engine::GameObject* DecorationScreenBuilder::BuildMap(engine::GameObject& sceneContext) {
    engine::Transform* page = MapPageOf(sceneContext);
    if (!page) {
        engine::Debug::LogError(kNoMapPage);
        return nullptr;
    }
    auto* root = Stretched(kRootName, page);
    // Made first so that the bars and buttons added later lie over it. It starts with raycasts
    // off, so taps pass through to the room, and the blocker controller shares its object.
    auto* tap = MakeRoomTapButton(root->transform(), false);
    tap->AddComponent<DecorationBlockerRaycastController>();

    auto* topBar =
        Placed(kTopBar, root->transform(), {0.5f, 1.0f}, {1000.0f, 120.0f}, {0.0f, -420.0f});
    // A title only: taps pass through to the room's top quests beneath it.
    ArtPictures::Show(*topBar->AddComponent<engine::Image>(), "Panel", true)
        ->SetRaycastTarget(false);
    Localized(Label(topBar->transform(), "Decorate the room"), "Label_DecorateTheRoom");

    DecorationLotusProgressBarUI* progress = MakeProgressBar(root->transform());
    MakeBrushButton(root->transform());

    // Centred 760 above the bottom and 130 high, it begins at 695 and so clears the quest bar,
    // which ends at 660. The share button is its child and sits 35 above its top edge, so hiding
    // this one hides both.
    auto* newRoom = MakeButton(kNewRoomButton, root->transform(), {0.5f, 0.0f}, {420.0f, 130.0f},
                               {0.0f, kBottomInset + 560.0f}, "New room");
    // The finished room's share, shown and hidden with the new-room button.
    MakeButton(kShareRoomButton, newRoom->transform(), {0.5f, 1.0f}, {300.0f, 110.0f},
               {0.0f, 90.0f}, "Share");
    newRoom->SetActive(false);

    QuestBarParts bar = MakeQuestBar(root->transform());
    auto* barTransform = bar.bar->transform();
    // Has the same size and place as the confirm button, so only one of the two can be usable at a
    // time. The bar's controller receives both.
    auto* play = MakeButton(kPlayButton, barTransform, {0.5f, 0.0f}, {360.0f, 110.0f},
                            {0.0f, 90.0f}, "Play");
    auto* abort = MakeButton(kAbortButton, barTransform, {0.0f, 0.0f}, {200.0f, 110.0f},
                             {140.0f, 90.0f}, "Back");
    auto* closeGroup = engine::GameObject::CreateUI("CloseGroup", barTransform);
    MakeButton(kCloseButton, closeGroup->transform(), {1.0f, 1.0f}, {100.0f, 100.0f},
               {-70.0f, -70.0f}, "X");
    // The star fills the left 80 of the 220 wide group and the text the right 130, which leaves 10
    // between them.
    auto* price = Placed("Price", barTransform, {1.0f, 0.0f}, {220.0f, 110.0f}, {-150.0f, 90.0f});
    auto* star = Placed("Star", price->transform(), {0.0f, 0.5f}, {80.0f, 80.0f}, {40.0f, 0.0f})
                     ->AddComponent<engine::Image>();
    star->SetSprite(engine::AssetLibrary::Instance().Load<engine::Sprite>(kStarIcon));
    star->SetRaycastTarget(false);
    auto* priceText =
        Placed("PriceText", price->transform(), {1.0f, 0.5f}, {130.0f, 80.0f}, {-65.0f, 0.0f})
            ->AddComponent<engine::Text>();
    UiParts::Centred(priceText)->SetRaycastTarget(false);
    // Anchored to the bar's top edge, it hovers above the bar; as a child it can only be seen
    // while the bar is shown.
    auto* arrow =
        Placed("TutorialArrow", barTransform, {0.5f, 1.0f}, {120.0f, 120.0f}, {0.0f, 80.0f});
    Label(arrow->transform(), "v");
    arrow->SetActive(false);
    bar.bar->AddComponent<DecorationBarUI>([&](DecorationBarUI& ui) {
        ui.selectBackgroundObject = bar.highlight;
        ui.variationImages = bar.images;
    });
    // Hidden only after its children and its view are in place.
    bar.bar->SetActive(false);

    // The controllers sit on the root and not on the parts they manage, because the root stays
    // active while the quest bar and the new-room button are hidden.
    root->AddComponent<DecorationTopBarController>(
        [&](DecorationTopBarController& c) { c.barParent = topBar; });
    root->AddComponent<DecorationNewRoomButtonController>(
        [&](DecorationNewRoomButtonController& c) { c._buttonObject = newRoom; });
    root->AddComponent<DecorationBarUIController>([&](DecorationBarUIController& c) {
        c._barGroup = bar.bar;
        c._barMetaCurrency = price;
        c._tutorialArrowObject = arrow;
        c._closeButtonGroup = closeGroup;
        c._abortButton = abort;
        c._variationSelectButton = bar.confirm;
        c._levelPlayButton = play;
        c._currentQuestRequiredMetaCurrencyText = priceText;
        // Two materials for the same price text, so its colour can change without a second text
        // object.
        c._blueRequiredMetaCurrencyTextMaterial = Material(kBluePrice);
        c._redRequiredMetaCurrencyTextMaterial = Material(kRedPrice);
    });
    root->AddComponent<DecorationCompleteSequenceController>(
        [&](DecorationCompleteSequenceController& c) {
            // The completion routine works on the same bar object as the bar's controller, so both
            // can change whether it is shown.
            c.selectionBar = bar.bar;
            c._decorationLotusProgressBarUI = progress;
        });
    StepAsideForPreview(sceneContext);
    // Has to follow the whole build: the elements are found by name under the root, so anything
    // added after this call would get no listener.
    DecorationButtonsBuilder::BuildMap(*root);
    return root;
}

// Builds the smaller variant directly under the given canvas, with no page lookup and so no
// failure path of its own. It reuses the tap catcher and the quest bar, but has no play, abort,
// price or progress parts.
engine::GameObject* DecorationScreenBuilder::BuildPreview(engine::Transform* canvas) {
    auto* root = Stretched(kRootName, canvas);
    // Unlike on the map, the catcher takes taps from the start.
    auto* tap = MakeRoomTapButton(root->transform(), true);
    tap->AddComponent<DecorationPreviewBlockerRaycastController>();
    auto* close = MakeButton(kCloseButton, root->transform(), {1.0f, 1.0f}, {140.0f, 140.0f},
                             {-100.0f, -100.0f}, "X");
    auto* share = MakeButton(kShareButton, root->transform(), {0.0f, 1.0f}, {240.0f, 140.0f},
                             {160.0f, -100.0f}, "Share");
    QuestBarParts bar = MakeQuestBar(root->transform());
    // The preview's pictures only move the highlight, so it stays shown.
    bar.highlight->SetActive(true);
    // The preview has its own view type, filled with the same highlight and pictures as the map's.
    bar.bar->AddComponent<DecorationPreviewBarUI>([&](DecorationPreviewBarUI& ui) {
        ui.selectBackgroundObject = bar.highlight;
        ui.variationImages = bar.images;
    });
    bar.bar->SetActive(false);
    // This controller and the completion routine below share the bar, the share button and the
    // close button, so a change to how one shows or hides them affects the other.
    root->AddComponent<DecorationPreviewBarUIController>([&](DecorationPreviewBarUIController& c) {
        c._barGroup = bar.bar;
        c._shareButton = share;
        c._closeButton = close;
    });
    root->AddComponent<DecorationPreviewCompleteSequenceController>(
        [&](DecorationPreviewCompleteSequenceController& c) {
            c.selectionBar = bar.bar;
            c._shareButton = share;
            c._closeButton = close;
        });
    // Last for the same reason as on the map: the names must already exist under the root.
    DecorationButtonsBuilder::BuildPreview(*root);
    return root;
}

}  // namespace pev
