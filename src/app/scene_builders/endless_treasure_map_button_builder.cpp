#include "app/scene_builders/endless_treasure_map_button_builder.h"

#include <string>

#include "app/installers/ui/map_ui_manager_installer.h"
#include "app/scene_builders/map_feature_button_parts.h"
#include "live_features/endless_treasure/buttons/endless_treasure_event_handler.h"
#include "live_features/endless_treasure/map/endless_treasure_map_button.h"
#include "live_features/endless_treasure/timers/endless_treasure_timers.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"

namespace pev {
namespace {

constexpr const char* kNoTreasureCanvas =
    "EndlessTreasureMapButtonBuilder | The map has no canvas to hold the endless treasure's "
    "button.";

}  // namespace

EndlessTreasureMapButtonController* EndlessTreasureMapButtonBuilder::Build(
    engine::GameObject& sceneContext) {
    engine::RectTransform* canvas =
        MapFeatureButtonParts::MapCanvas(sceneContext, kNoTreasureCanvas);
    if (!canvas) return nullptr;
    const MapFeatureButtonParts parts =
        MapFeatureButtonParts::Build(*canvas, kButtonName, "TimerGroup");
    // On the left, below the rewarded campaign's button.
    parts.root->rectTransform()->SetAnchorMin({0.0f, 0.5f});
    parts.root->rectTransform()->SetAnchorMax({0.0f, 0.5f});
    parts.root->rectTransform()->SetAnchoredPosition({130.0f, -320.0f});

    // The layout's background goes first, so the texts lie above it.
    auto* background = MapFeatureButtonParts::Child("Background", *parts.root, true);
    background->transform()->SetAsFirstSibling();
    auto* bgHelper =
        engine::AssetLibrary::Instance().Load<EndlessTreasureMapButtonBgHelper>(kBgHelperKey);
    if (!bgHelper)
        engine::Debug::LogError(std::string("EndlessTreasureMapButtonBuilder | No asset ") +
                                kBgHelperKey);
    auto* label = MapFeatureButtonParts::Child("Label", *parts.root, true);
    auto* labelText = label->AddComponent<engine::Text>();
    labelText->SetText("Treasure");
    labelText->SetRaycastTarget(false);

    auto* timerText = parts.timerText;
    parts.timer->rectTransform()->SetAnchoredPosition({0.0f, -70.0f});
    parts.timer->rectTransform()->SetSizeDelta({200.0f, 50.0f});
    parts.timer->AddComponent<EndlessTreasureTimer>(
        [&](EndlessTreasureTimer& t) { t._timerText = timerText; });
    // Enabled by the controller with the button, so it reads the time afresh.
    auto* countdown = parts.timer->AddComponent<EndlessTreasureWhileActiveDurationTimer>();
    countdown->SetEnabled(false);
    parts.root->AddComponent<EndlessTreasureMapButtonUI>([&](EndlessTreasureMapButtonUI& ui) {
        ui.leftNotificationButton = parts.badge;
        ui.MapButtonBgTransform = background->transform();
        ui.mapButtonBgHelper = engine::Ref<EndlessTreasureMapButtonBgHelper>(bgHelper);
    });
    auto* listener = parts.root->AddComponent<EndlessTreasureMapButtonListener>(
        [&](EndlessTreasureMapButtonListener& l) { l._button = parts.button; });

    auto* mapUi = sceneContext.GetComponent<MapUIManagerInstaller>();
    if (mapUi && mapUi->_buttonActivator)
        mapUi->_buttonActivator->mapButtons.emplace_back(listener);
    if (mapUi && mapUi->_buttonDeactivator)
        mapUi->_buttonDeactivator->mapButtons.emplace_back(listener);

    return engine::GameObject::Create(kControllerName)
        ->AddComponent<EndlessTreasureMapButtonController>(
            [&](EndlessTreasureMapButtonController& c) {
                c.mapButtonObject = parts.root;
                c.activeTimer = countdown;
            });
}

}  // namespace pev
