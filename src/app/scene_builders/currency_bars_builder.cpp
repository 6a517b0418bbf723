/*
 * Assembles the currency bars and the settings button as UI objects for the map and the level. One
 * shared routine lays out a bare bar and returns pointers to its parts; the callers then set the
 * picture and add the listener and the view, which are wired from those parts. The map's bar hangs
 * on the pager's canvas, reached through the installer on the scene context, so the pager has to
 * be in place first. The level's coin bar goes under a given parent or onto a canvas made for it.
 * Nothing is remembered between calls, so each call builds new objects.
 */
#include "app/scene_builders/currency_bars_builder.h"
#include "app/scene_builders/ui_parts.h"

#include <string>

#include "app/installers/ui/map_ui_manager_installer.h"
#include "app/scene_builders/art_pictures.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/debug.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform_utility.h"
#include "platform/engine/ui/text.h"
#include "ui/buttons/general/general_buttons.h"
#include "ui/buttons/settings/settings_buttons.h"
#include "ui/buttons/slider_menu/slider_menu_controller.h"

namespace pev {
namespace {

constexpr float kTopBarHeight = 160.0f;
constexpr float kBarWidth = CurrencyBarsBuilder::kBarWidth;
constexpr float kBarHeight = CurrencyBarsBuilder::kBarHeight;
constexpr float kIconSize = CurrencyBarsBuilder::kIconSize;
constexpr float kBarGap = CurrencyBarsBuilder::kBarGap;
constexpr float kPlusSize = 80.0f;
constexpr float kSettingsSize = 100.0f;
constexpr float kSettingsMargin = 20.0f;
constexpr const char* kCoinIcon = "catalogue/sprites/VirtualCurrency";
constexpr const char* kStarIcon = "catalogue/sprites/MetaCurrency";
constexpr const char* kNoMapCanvas =
    "CurrencyBarsBuilder | The map has no pager canvas to hold the top bar.";

engine::Sprite* Picture(const char* key) {
    return engine::AssetLibrary::Instance().Load<engine::Sprite>(key);
}

// Both anchors are the same point, so the size delta is the child's real size and the position is
// an offset from that point of the parent. With two different anchors the size would be added to
// the stretched span instead.
engine::GameObject* Child(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                          engine::Vector2 position, engine::Vector2 anchor) {
    auto* object = engine::GameObject::CreateUI(name, parent);
    auto* rect = object->rectTransform();
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object;
}

// The listener type decides what a tap on the bar does, so the map and the level share the rest.
// It must have a _button field that accepts the bar's button.
template <class Listener>
CoinTopBarUI* AddCoinBar(engine::Transform* parent, float x, engine::Vector2 anchor,
                         float width = kBarWidth) {
    CurrencyBarsBuilder::BarParts parts =
        CurrencyBarsBuilder::MakeBar(CurrencyBarsBuilder::kCoinBarName, parent, x, anchor, width);
    parts.bar->AddComponent<Listener>([&](Listener& l) { l._button = parts.button; });
    parts.icon->SetSprite(Picture(kCoinIcon));
    return parts.bar->AddComponent<CoinTopBarUI>([&](CoinTopBarUI& bar) {
        bar.coinCountText = parts.count;
        bar.coinImage = parts.icon;
        // This view takes the plus as an object, while the star view takes its button component.
        bar.plusButton = parts.plus;
    });
}

}  // namespace

CurrencyBarsBuilder::BarParts CurrencyBarsBuilder::MakeBar(const char* name,
                                                           engine::Transform* parent, float x,
                                                           engine::Vector2 anchor, float width) {
    BarParts parts{};
    parts.bar = Child(name, parent, {width, kBarHeight}, {x, 0.0f}, anchor);
    parts.bar->AddComponent<engine::Image>()->SetColor({0.1f, 0.1f, 0.2f, 0.8f});
    parts.button = parts.bar->AddComponent<engine::Button>();
    // Puts the picture flush with the bar's left end: for a width of 320 this is 160 - 48 = 112,
    // so the picture covers -160 to -64 from the centre.
    const float edge = width / 2 - kIconSize / 2;
    auto* icon =
        Child("Icon", parts.bar->transform(), {kIconSize, kIconSize}, {-edge, 0.0f}, {0.5f, 0.5f});
    parts.icon = icon->AddComponent<engine::Image>();
    parts.icon->SetRaycastTarget(false);
    // A picture's width is taken off at both ends, though only the left has one, so the text stays
    // centred: 320 leaves 128, the map's 290 leaves 98.
    auto* count = Child("Count", parts.bar->transform(), {width - 2 * kIconSize, kBarHeight},
                        {0.0f, 0.0f}, {0.5f, 0.5f});
    parts.count = UiParts::Centred(count->AddComponent<engine::Text>());
    parts.count->SetRaycastTarget(false);
    parts.plus = Child("Plus", parts.bar->transform(), {kPlusSize, kPlusSize},
                       {width / 2 - kPlusSize / 2, 0.0f}, {0.5f, 0.5f});
    auto* plusImage = parts.plus->AddComponent<engine::Image>();
    // Raycasts skip the plus picture, so a tap on it reaches the bar's background behind it.
    plusImage->SetRaycastTarget(false);
    parts.plusButton = parts.plus->AddComponent<engine::Button>();
    if (engine::Sprite* plus = ArtPictures::Get("Icon_Plus")) {
        plusImage->SetSprite(plus);
    } else {
        // Without the art a text child stands in for the picture, stretched over the whole plus.
        auto* label = engine::GameObject::CreateUI("Label", parts.plus->transform());
        engine::RectTransformUtility::Stretch(*label->rectTransform());
        auto* plusText = UiParts::Centred(label->AddComponent<engine::Text>());
        plusText->SetText("+");
        plusText->SetRaycastTarget(false);
    }
    return parts;
}

engine::GameObject* CurrencyBarsBuilder::BuildMapTopBar(engine::GameObject& sceneContext) {
    auto* pager = sceneContext.GetComponent<MapUIManagerInstaller>();
    // A missing installer and an unset menu controller both give null here, and so share the error
    // path of a pager without a canvas.
    engine::RectTransform* canvas =
        pager && pager->_sliderMenuController ? pager->_sliderMenuController->MapCanvas() : nullptr;
    if (!canvas) {
        engine::Debug::LogError(kNoMapCanvas);
        return nullptr;
    }
    auto* topBar = engine::GameObject::CreateUI(kTopBarName, canvas->transform());
    auto* rect = topBar->rectTransform();
    // The anchors span the canvas's top edge and the pivot lies on it, so the bar hangs down from
    // there; the zero width delta keeps it exactly as wide as the canvas.
    rect->SetAnchorMin({0.0f, 1.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    rect->SetSizeDelta({0.0f, kTopBarHeight});

    // Left to right: the life bar (added by its own builder at the left edge), the coin and
    // the star bar, the settings button at the right end.
    const float coinLeft = kBarGap + kMapBarWidth + kMapBarGap;
    // Positions are bar centres counted from the left edge. The coin bar starts at 30 + 290 + 20 =
    // 340, so its centre is 485 and it ends at 630; the star bar's centre is 795 and it covers 650
    // to 940. On a 1080 wide canvas the settings button starts at 960, which leaves 20 between
    // them.
    const float coinX = coinLeft + kMapBarWidth / 2;
    AddCoinBar<CoinBarButtonListener>(topBar->transform(), coinX, {0.0f, 0.5f}, kMapBarWidth);
    BarParts star = MakeBar(kStarBarName, topBar->transform(), coinX + kMapBarWidth + kMapBarGap,
                            {0.0f, 0.5f}, kMapBarWidth);
    star.icon->SetSprite(Picture(kStarIcon));
    star.bar->AddComponent<StarBarButtonListener>(
        [&](StarBarButtonListener& l) { l._button = star.button; });
    star.bar->AddComponent<StarTopBarUI>([&](StarTopBarUI& bar) {
        bar.starCountText = star.count;
        bar.starImage = star.icon;
        bar.plusButton = star.plusButton;
    });
    AddSettingsButton(topBar->transform());
    return topBar;
}

engine::GameObject* CurrencyBarsBuilder::AddSettingsButton(engine::Transform* topBar) {
    // Counted back from the right edge: the centre is at -50 - 20 = -70, so the margin stays free
    // outside the button.
    auto* settings = Child(kSettingsButtonName, topBar, {kSettingsSize, kSettingsSize},
                           {-kSettingsSize / 2 - kSettingsMargin, 0.0f}, {1.0f, 0.5f});
    auto* image = settings->AddComponent<engine::Image>();
    if (engine::Sprite* icon = ArtPictures::Get("Icon_Settings")) {
        image->SetSprite(icon);
    } else {
        image->SetColor({0.1f, 0.1f, 0.2f, 0.8f});
        auto* label = engine::GameObject::CreateUI("Label", settings->transform());
        engine::RectTransformUtility::Stretch(*label->rectTransform());
        auto* text = UiParts::Centred(label->AddComponent<engine::Text>());
        text->SetText("...");
        text->SetRaycastTarget(false);
    }
    auto* button = settings->AddComponent<engine::Button>();
    settings->AddComponent<SettingsButtonListener>(
        [&](SettingsButtonListener& l) { l._button = button; });
    return settings;
}

CoinTopBarUI* CurrencyBarsBuilder::BuildLevelCoinBar(engine::Transform* parent) {
    if (!parent) {
        // Each call without a parent makes another canvas; an existing one is not looked up. The
        // bar's centre at 160 + 20 = 180 leaves 20 free at the left edge.
        parent = MakeLevelCanvas();
        // On the canvas itself it sits at the top left, under the level's top bar area.
        return AddCoinBar<CoinBarGameSceneButtonListener>(parent, kBarWidth / 2 + 20.0f,
                                                          {0.0f, 0.93f});
    }
    return AddCoinBar<CoinBarGameSceneButtonListener>(parent, 0.0f, {0.5f, 0.5f});
}

engine::Transform* CurrencyBarsBuilder::MakeLevelCanvas() {
    auto* canvasObject = engine::GameObject::CreateUI(kLevelCanvasName);
    canvasObject->AddComponent<engine::Canvas>()->SetRenderMode(
        engine::Canvas::RenderMode::ScreenSpaceOverlay);
    // The canvas needs its own raycaster, or the buttons under it would get no taps.
    canvasObject->AddComponent<engine::GraphicRaycaster>();
    return canvasObject->transform();
}

}  // namespace pev
