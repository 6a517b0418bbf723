/*
 * Scales a button's background in answer to pointer events. Pressing aims at scaleSize, releasing
 * or leaving aims at 1, and all three go through ScaleTo, which replaces the tween held in
 * scaleTween_. Awake has to find the button first, since ScaleTo does nothing without it.
 */
#include "ui/views/button_animations_controller.h"

#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/tween/transform_tweens.h"

namespace pev {

void ButtonAnimationsController::Awake() {
    _button = engine::Ref<engine::Button>(GetComponent<engine::Button>());
    if (!_button)
        engine::Debug::LogError("ButtonAnimationsController | '" + gameObject()->name() +
                                "' has no button: it will not animate");
}

void ButtonAnimationsController::OnPointerDown(engine::PointerEventData&) {
    ScaleTo(scaleSize);
}

void ButtonAnimationsController::OnPointerUp(engine::PointerEventData&) {
    // The target is a fixed 1 and not a remembered scale, so the background is expected to rest at
    // scale 1.
    ScaleTo(1.0f);
}

void ButtonAnimationsController::OnPointerExit(engine::PointerEventData&) {
    ScaleTo(1.0f);
}

void ButtonAnimationsController::ScaleTo(float scale) {
    if (!_button || !_button->IsInteractable() || !buttonBackground) return;
    // A release during the press tween turns it back from where it is.
    scaleTween_.Kill();
    // The duration is the same from any starting point: a release at 0.95 on the way to 0.9 takes
    // the full animationDuration to reach 1.
    scaleTween_ = tween::Scale(buttonBackground.Get(), scale, animationDuration);
    scaleTween_.SetEase(ease);
}

}  // namespace pev
