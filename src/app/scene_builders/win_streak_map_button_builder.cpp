#include "app/scene_builders/win_streak_map_button_builder.h"

#include <string>

#include "app/installers/ui/map_ui_manager_installer.h"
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
#include "ui/buttons/slider_menu/slider_menu_controller.h"

namespace pev {
namespace {

constexpr float kButtonSize = 160.0f;
constexpr float kBarHeight = 28.0f;
constexpr float kBalloonSize = 40.0f;
constexpr float kBalloonSpacing = 44.0f;
constexpr float kBalloonsHeight = 52.0f;
constexpr const char* kBalloonsAnimatorKey = "live_events/win_streak/WinStreakMapBalloonsAnimator";
constexpr const char* kBalloonPicture = "live_events/win_streak/WinStreakBalloon";
constexpr const char* kBalloonOffPicture = "live_events/win_streak/WinStreakBalloonOff";
constexpr const char* kNoMapCanvas =
    "WinStreakMapButtonBuilder | The map has no canvas to hold the win streak's button.";

engine::GameObject* Child(const char* name, engine::GameObject& parent, bool active) {
    auto* child = engine::GameObject::CreateUI(name, parent.transform());
    child->SetActive(active);
    return child;
}

engine::GameObject* Balloon(const char* name, engine::GameObject& parent, float x,
                            const char* picture, bool active) {
    auto* balloon = Child(name, parent, active);
    balloon->rectTransform()->SetSizeDelta({kBalloonSize, kBalloonSize});
    balloon->rectTransform()->SetAnchoredPosition({x, 0.0f});
    auto* image = balloon->AddComponent<engine::Image>();
    image->SetSprite(engine::AssetLibrary::Instance().Load<engine::Sprite>(picture));
    image->SetRaycastTarget(false);
    return balloon;
}

// Three balloons, all lit; the button's view sets them from the shown lives.
engine::Animator* BuildBalloons(engine::GameObject& root) {
    auto* widget = Child("Balloons", root, true);
    widget->rectTransform()->SetSizeDelta({3 * kBalloonSpacing, kBalloonSize});
    widget->rectTransform()->SetAnchoredPosition({0.0f, kBalloonsHeight});
    auto* animator = widget->AddComponent<engine::Animator>();
    // The button is hidden and shown again by its controller; the balloons it shows stay.
    animator->SetKeepAnimatorStateOnDisable(true);
    if (auto* controller =
            engine::AssetLibrary::Instance().Load<engine::AnimatorController>(kBalloonsAnimatorKey))
        animator->SetRuntimeAnimatorController(controller);
    else
        engine::Debug::LogError(std::string("WinStreakMapButtonBuilder | No animator controller ") +
                                kBalloonsAnimatorKey);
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
    auto* mapUi = sceneContext.GetComponent<MapUIManagerInstaller>();
    engine::RectTransform* canvas =
        mapUi && mapUi->_sliderMenuController ? mapUi->_sliderMenuController->MapCanvas() : nullptr;
    if (!canvas) {
        engine::Debug::LogError(kNoMapCanvas);
        return nullptr;
    }
    auto* root = engine::GameObject::CreateUI(kButtonName, canvas->transform());
    // Hidden before any component wakes: only its controller shows it.
    root->SetActive(false);
    root->rectTransform()->SetSizeDelta({kButtonSize, kButtonSize});
    root->AddComponent<engine::Image>();
    auto* button = root->AddComponent<engine::Button>();

    auto* bar = Child("ProgressBar", *root, true);
    bar->rectTransform()->SetSizeDelta({kButtonSize, kBarHeight});
    auto* fill = bar->AddComponent<engine::Image>();
    fill->SetRaycastTarget(false);
    auto* badge = Child("Notification", *root, false);
    auto* badgeText = Child("Count", *badge, true)->AddComponent<engine::Text>();
    badgeText->SetRaycastTarget(false);
    auto* claim = Child("ClaimGroup", *root, false);
    claim->AddComponent<engine::Text>()->SetRaycastTarget(false);
    auto* timer = Child("TimerGroup", *root, true);
    auto* timerText = timer->AddComponent<engine::Text>();
    timerText->SetRaycastTarget(false);
    timer->AddComponent<WinStreakWhileActiveDurationTimer>(
        [&](WinStreakWhileActiveDurationTimer& t) { t._timerText = timerText; });
    auto* balloons = BuildBalloons(*root);
    auto* icon = Child("InOutIcon", *root, false);
    auto* iconImage = icon->AddComponent<engine::Image>();
    iconImage->SetRaycastTarget(false);
    auto* inOut = root->AddComponent<MapButtonInOut>([&](MapButtonInOut& m) {
        m._inOutObjectTransform = icon->transform();
        m._inOutObjectImage = iconImage;
    });
    auto* listener = root->AddComponent<WinStreakMapButtonListener>(
        [&](WinStreakMapButtonListener& l) { l._button = button; });
    auto* ui = root->AddComponent<WinStreakMapButtonUI>([&](WinStreakMapButtonUI& b) {
        b._mapButtonInOut = inOut;
        b.notifGroup = badge;
        b.notifCountText = badgeText;
        b.progressBar = fill;
        b.claimGroup = claim;
        b.timerGroup = timer;
        b.lifeAnimator = balloons;
    });

    engine::GameObject::Create(kControllerName)
        ->AddComponent<WinStreakMapButtonController>(
            [&](WinStreakMapButtonController& c) { c.mapButtonObject = root; });

    if (mapUi->_buttonActivator) mapUi->_buttonActivator->mapButtons.emplace_back(listener);
    if (mapUi->_buttonDeactivator) mapUi->_buttonDeactivator->mapButtons.emplace_back(listener);
    return ui;
}

}  // namespace pev
