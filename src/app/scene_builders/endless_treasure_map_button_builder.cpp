/*
 * Assembles the endless treasure's button on the map canvas and, on a root object of its own, the
 * controller that drives it. Build takes the common parts from MapFeatureButtonParts, adds the
 * background, label, timers, view and listener to them, and hands the button's root and its
 * countdown to the controller it returns. The order matters: the canvas must already exist, and
 * each component is added after the objects it refers to.
 */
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

// Returns null before any part is built when the map has no canvas, so a caller has to check the
// result.
EndlessTreasureMapButtonController* EndlessTreasureMapButtonBuilder::Build(
    engine::GameObject& sceneContext) {
    engine::RectTransform* canvas =
        MapFeatureButtonParts::MapCanvas(sceneContext, kNoTreasureCanvas);
    if (!canvas) return nullptr;
    const MapFeatureButtonParts parts =
        MapFeatureButtonParts::Build(*canvas, kButtonName, "TimerGroup");
    // On the left, below the rewarded campaign's button.
    parts.AnchorLeft(130.0f, -320.0f);
    parts.root->GetComponent<engine::Image>()->SetColor({0.55f, 0.9f, 0.85f, 1.0f});

    // The layout's background goes first, so the texts lie above it.
    auto* background = parts.AddBackground();
    auto* bgHelper =
        engine::AssetLibrary::Instance().Load<EndlessTreasureMapButtonBgHelper>(kBgHelperKey);
    // A missing helper is only logged: the button is still built, with an empty mapButtonBgHelper
    // reference.
    if (!bgHelper)
        engine::Debug::LogError(std::string("EndlessTreasureMapButtonBuilder | No asset ") +
                                kBgHelperKey);
    parts.AddLabel("Treasure", "Label_Treasure");

    auto* timerText = parts.timerText;
    // The setup lambdas here capture locals by reference, so they must not be kept past the call
    // that receives them.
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
    MapFeatureButtonParts::ListWithMapButtons(sceneContext, listener);

    // The controller needs an object of its own because the button's root starts hidden; placed on
    // that root, it would be hidden along with the button it has to show.
    return engine::GameObject::Create(kControllerName)
        ->AddComponent<EndlessTreasureMapButtonController>(
            [&](EndlessTreasureMapButtonController& c) {
                c.mapButtonObject = parts.root;
                c.activeTimer = countdown;
            });
}

}  // namespace pev
