#include "app/scene_builders/win_streak_map_button_builder.h"

#include "app/installers/ui/map_ui_manager_installer.h"
#include "app/scene_builders/map_feature_button_parts.h"
#include "live_events/win_streak/buttons/win_streak_button_listeners.h"
#include "live_events/win_streak/map/win_streak_map_button.h"
#include "live_events/win_streak/timers/win_streak_timers.h"
#include "platform/engine/game_object.h"

namespace pev {
namespace {

constexpr const char* kNoMapCanvas =
    "WinStreakMapButtonBuilder | The map has no canvas to hold the win streak's button.";

}  // namespace

WinStreakMapButtonUI* WinStreakMapButtonBuilder::Build(engine::GameObject& sceneContext) {
    engine::RectTransform* canvas = MapFeatureButtonParts::MapCanvas(sceneContext, kNoMapCanvas);
    if (!canvas) return nullptr;
    const MapFeatureButtonParts parts =
        MapFeatureButtonParts::Build(*canvas, kButtonName, "TimerGroup");
    auto* timerText = parts.timerText;
    parts.timer->AddComponent<WinStreakWhileActiveDurationTimer>(
        [&](WinStreakWhileActiveDurationTimer& t) { t._timerText = timerText; });
    auto* listener = parts.root->AddComponent<WinStreakMapButtonListener>(
        [&](WinStreakMapButtonListener& l) { l._button = parts.button; });
    auto* ui = parts.root->AddComponent<WinStreakMapButtonUI>([&](WinStreakMapButtonUI& b) {
        b._mapButtonInOut = parts.inOut;
        b.notifGroup = parts.badge;
        b.notifCountText = parts.badgeText;
        b.progressBar = parts.fill;
        b.claimGroup = parts.claim;
        b.timerGroup = parts.timer;
    });

    engine::GameObject::Create(kControllerName)
        ->AddComponent<WinStreakMapButtonController>(
            [&](WinStreakMapButtonController& c) { c.mapButtonObject = parts.root; });

    auto* mapUi = sceneContext.GetComponent<MapUIManagerInstaller>();
    if (mapUi->_buttonActivator) mapUi->_buttonActivator->mapButtons.emplace_back(listener);
    if (mapUi->_buttonDeactivator) mapUi->_buttonDeactivator->mapButtons.emplace_back(listener);
    return ui;
}

}  // namespace pev
