/*
 * Builds the win streak's button on the map canvas from the shared feature-button parts, adds its
 * balloon row, timer, listener and view, and wires them together. Build works from the inside out,
 * since each component is handed objects made before it: the parts first, then the balloons, then
 * the view that points at both. The controller sits on an object of its own and is given the
 * button's root. Last, the listener joins the map's activator and deactivator lists, so the scene
 * context must already carry its MapUIManagerInstaller.
 */
#include "app/scene_builders/win_streak_map_button_builder.h"

#include <string>

#include "app/installers/ui/map_ui_manager_installer.h"
#include "app/scene_builders/map_feature_button_parts.h"
#include "live_events/win_streak/buttons/win_streak_button_listeners.h"
#include "live_events/win_streak/map/win_streak_map_button.h"
#include "live_events/win_streak/timers/win_streak_timers.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/rendering/sprite.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"

namespace pev {
namespace {

constexpr float kBalloonSize = 40.0f;
// Distance from centre to centre: balloons 40 wide stand 4 apart, and the row is 3 * 44 = 132
// wide.
constexpr float kBalloonSpacing = 44.0f;
// The row's y offset on the button, not a size; the row itself is kBalloonSize high.
constexpr float kBalloonsHeight = 52.0f;
constexpr const char* kBalloonsAnimatorKey = "live_events/win_streak/WinStreakMapBalloonsAnimator";
constexpr const char* kBalloonPicture = "live_events/win_streak/WinStreakBalloon";
constexpr const char* kBalloonOffPicture = "live_events/win_streak/WinStreakBalloonOff";
constexpr const char* kNoMapCanvas =
    "WinStreakMapButtonBuilder | The map has no canvas to hold the win streak's button.";

// Makes one balloon picture at `x` on the row. The lit and the off picture of a place are two
// objects at the same x, so a place changes by activating one and hiding the other.
engine::GameObject* Balloon(const char* name, engine::GameObject& parent, float x,
                            const char* picture, bool active) {
    auto* balloon = MapFeatureButtonParts::Child(name, parent, active);
    balloon->rectTransform()->SetSizeDelta({kBalloonSize, kBalloonSize});
    balloon->rectTransform()->SetAnchoredPosition({x, 0.0f});
    auto* image = balloon->AddComponent<engine::Image>();
    image->SetSprite(engine::AssetLibrary::Instance().Load<engine::Sprite>(picture));
    // The picture takes no taps, so it cannot keep them from the button.
    image->SetRaycastTarget(false);
    return balloon;
}

// Three balloons, all lit; the button's view sets them from the shown lives.
engine::Animator* BuildBalloons(engine::GameObject& root) {
    auto* widget = MapFeatureButtonParts::Child("Balloons", root, true);
    widget->rectTransform()->SetSizeDelta({3 * kBalloonSpacing, kBalloonSize});
    widget->rectTransform()->SetAnchoredPosition({0.0f, kBalloonsHeight});
    auto* animator = widget->AddComponent<engine::Animator>();
    // The button is hidden and shown again by its controller; the balloons it shows stay.
    animator->SetKeepAnimatorStateOnDisable(true);
    // A missing controller is only logged: the row is still built and its animator returned, so
    // the button works without the animation.
    if (auto* controller =
            engine::AssetLibrary::Instance().Load<engine::AnimatorController>(kBalloonsAnimatorKey))
        animator->SetRuntimeAnimatorController(controller);
    else
        engine::Debug::LogError(std::string("WinStreakMapButtonBuilder | No animator controller ") +
                                kBalloonsAnimatorKey);
    // The three places lie at x = -44, 0 and 44; the lit picture of each pair starts active and
    // the off one hidden.
    widget->AddComponent<WinStreakMapBalloons>([&](WinStreakMapBalloons& b) {
        b.balloonLeft = Balloon("Left", *widget, -kBalloonSpacing, kBalloonPicture, true);
        b.balloonOffLeft = Balloon("LeftOff", *widget, -kBalloonSpacing, kBalloonOffPicture, false);
        b.balloonMid = Balloon("Mid", *widget, 0.0f, kBalloonPicture, true);
        b.balloonOffMid = Balloon("MidOff", *widget, 0.0f, kBalloonOffPicture, false);
        b.balloonRight = Balloon("Right", *widget, kBalloonSpacing, kBalloonPicture, true);
        b.balloonOffRight =
            Balloon("RightOff", *widget, kBalloonSpacing, kBalloonOffPicture, false);
    });
    return animator;
}

}  // namespace

WinStreakMapButtonUI* WinStreakMapButtonBuilder::Build(engine::GameObject& sceneContext) {
    engine::RectTransform* canvas = MapFeatureButtonParts::MapCanvas(sceneContext, kNoMapCanvas);
    // Tested before any part is made, so without a canvas no half-built button is left in the
    // scene.
    if (!canvas) return nullptr;
    const MapFeatureButtonParts parts =
        MapFeatureButtonParts::Build(*canvas, kButtonName, "TimerGroup");
    // At the foot of the left column, below the treasure's button and beside the level button.
    parts.AnchorLeft(130.0f, -520.0f);
    parts.root->GetComponent<engine::Image>()->SetColor({1.0f, 0.75f, 0.72f, 1.0f});
    auto* timerText = parts.timerText;
    parts.timer->AddComponent<WinStreakWhileActiveDurationTimer>(
        [&](WinStreakWhileActiveDurationTimer& t) { t._timerText = timerText; });
    auto* balloons = BuildBalloons(*parts.root);
    auto* listener = parts.root->AddComponent<WinStreakMapButtonListener>(
        [&](WinStreakMapButtonListener& l) { l._button = parts.button; });
    auto* ui = parts.root->AddComponent<WinStreakMapButtonUI>([&](WinStreakMapButtonUI& b) {
        b._mapButtonInOut = parts.inOut;
        b.notifGroup = parts.badge;
        b.notifCountText = parts.badgeText;
        b.progressBar = parts.fill;
        b.claimGroup = parts.claim;
        b.timerGroup = parts.timer;
        b.lifeAnimator = balloons;
    });

    // Kept off the button's root: the controller hides and shows that root, and a component on it
    // would go inactive together with it.
    engine::GameObject::Create(kControllerName)
        ->AddComponent<WinStreakMapButtonController>(
            [&](WinStreakMapButtonController& c) { c.mapButtonObject = parts.root; });

    auto* mapUi = sceneContext.GetComponent<MapUIManagerInstaller>();
    // Either list may be absent, and the button is then simply not entered there. Both get the
    // same listener, so locking and unlocking act on the same button.
    if (mapUi->_buttonActivator) mapUi->_buttonActivator->mapButtons.emplace_back(listener);
    if (mapUi->_buttonDeactivator) mapUi->_buttonDeactivator->mapButtons.emplace_back(listener);
    return ui;
}

}  // namespace pev
