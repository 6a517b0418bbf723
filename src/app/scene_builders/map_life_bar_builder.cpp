/*
 * Takes a standard bar from the currency bars builder and turns it into the life bar: it adds a
 * countdown, moves the count up to make room, and wires the tap listener and the UI component. The
 * top bar is looked up by name on the pager's map canvas, so the pager and the currency bars must
 * be built first. Without it the builder logs, creates nothing and returns null. The timer comes
 * before the UI component, which takes a pointer to it.
 */
#include "app/scene_builders/map_life_bar_builder.h"
#include "app/scene_builders/ui_parts.h"

#include <string>

#include "app/installers/ui/map_ui_manager_installer.h"
#include "app/scene_builders/currency_bars_builder.h"
#include "economy/timers/energy_timer.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/debug.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/rendering/sprite.h"
#include "ui/buttons/slider_menu/slider_menu_controller.h"

namespace pev {
namespace {

// The sizes come from the currency bars, so a change there carries over to this bar.
constexpr float kBarWidth = CurrencyBarsBuilder::kMapBarWidth;
constexpr float kEdgeGap = CurrencyBarsBuilder::kBarGap;
constexpr float kIconSize = CurrencyBarsBuilder::kIconSize;
constexpr float kTimerHeight = 50.0f;
constexpr const char* kSingleLifeIcon = "ui/atlases/Icon_Life";
constexpr const char* kUnlimitedLifeIcon = "popups/views/Icon_UnlimitedLife";
constexpr const char* kNoTopBar =
    "MapLifeBarBuilder | The map has no top bar to hold the life bar.";

// A missing sprite is logged with its key and passed on as null; the rest of the bar is still
// built.
engine::Sprite* Icon(const char* key) {
    auto* sprite = engine::AssetLibrary::Instance().Load<engine::Sprite>(key);
    if (!sprite) engine::Debug::LogError(std::string("MapLifeBarBuilder | No sprite ") + key);
    return sprite;
}

// No installer, no controller, no canvas and no child of that name all give null, which Build
// reports with a single message.
engine::Transform* MapTopBar(engine::GameObject& sceneContext) {
    auto* pager = sceneContext.GetComponent<MapUIManagerInstaller>();
    engine::RectTransform* canvas =
        pager && pager->_sliderMenuController ? pager->_sliderMenuController->MapCanvas() : nullptr;
    return canvas ? canvas->transform()->Find(CurrencyBarsBuilder::kTopBarName) : nullptr;
}

// The countdown along the bar's lower edge, inside it between the heart and the plus, under
// the count.
EnergyTimer* AddTimer(engine::GameObject& bar) {
    auto* caption = engine::GameObject::CreateUI("Timer", bar.transform());
    auto* rect = caption->rectTransform();
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 0.0f});
    // The pivot at the foot stands the caption on the bar's lower edge; with a centred pivot 25 of
    // its 50 units would hang below.
    rect->SetPivot({0.5f, 0.0f});
    // The anchors span the bar's full width and the size is added to it, so the negative value
    // trims one icon width from each side. A bar 300 wide with icons of 60 would leave 180 for the
    // text.
    rect->SetSizeDelta({-2 * kIconSize, kTimerHeight});
    auto* text = UiParts::Centred(caption->AddComponent<engine::Text>());
    text->SetRaycastTarget(false);
    return caption->AddComponent<EnergyTimer>([&](EnergyTimer& timer) {
        timer._canBeFull = true;
        timer._timerText = text;
    });
}

}  // namespace

LifeTopBarUI* MapLifeBarBuilder::Build(engine::GameObject& sceneContext) {
    engine::Transform* topBar = MapTopBar(sceneContext);
    if (!topBar) {
        engine::Debug::LogError(kNoTopBar);
        return nullptr;
    }
    // At the top bar's left edge, left of the coin bar in its middle.
    const CurrencyBarsBuilder::BarParts parts = CurrencyBarsBuilder::MakeBar(
        kLifeBarName, topBar, kBarWidth / 2 + kEdgeGap, {0.0f, 0.5f}, kBarWidth);
    EnergyTimer* timer = AddTimer(*parts.bar);
    // The count in the part of the bar above the countdown: centred on the whole bar, its
    // digits stood on the countdown's letters.
    engine::RectTransform* count = parts.count->rectTransform();
    // Only the height changes; the width MakeBar chose is kept. Were the bar 110 high, the count
    // would be 60 high and raised by 25, spanning -5 to 55 about the bar's middle, just above the
    // countdown's -55 to -5.
    count->SetSizeDelta({count->sizeDelta().x, CurrencyBarsBuilder::kBarHeight - kTimerHeight});
    count->SetAnchoredPosition({0.0f, kTimerHeight / 2});
    // The listener and the UI component below share the one button that covers the bar.
    parts.bar->AddComponent<LifeBarButtonListener>(
        [&](LifeBarButtonListener& l) { l._button = parts.button; });
    return parts.bar->AddComponent<LifeTopBarUI>([&](LifeTopBarUI& ui) {
        ui.lifeImage = parts.icon;
        ui.lifeCountText = parts.count;
        ui.plusButton = parts.plus;
        ui.button = parts.button;
        // Both icons are loaded up front, so the UI component holds the heart and the unlimited
        // picture from the start.
        ui.singleLifeIcon = Icon(kSingleLifeIcon);
        ui.unlimitedLifeIcon = Icon(kUnlimitedLifeIcon);
        ui._energyTimer = timer;
    });
}

}  // namespace pev
