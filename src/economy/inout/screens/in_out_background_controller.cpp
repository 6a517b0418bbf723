/*
 * Fades a claim screen's backdrop with alpha tweens, scales its prompt text in and out, and passes
 * backdrop taps to one listener. Enabling the object hides the prompt and starts the fade in,
 * while the fade out is a routine its caller waits on. Both fades keep their tween in fade_, so
 * starting one kills the other.
 */
#include "economy/inout/screens/in_out_background_controller.h"

#include <memory>
#include <utility>

#include "foundation/routines/wait_for.h"
#include "platform/engine/game_object.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"

namespace pev {
namespace {

// Waits on a tween's own completion: WaitForCompletion resumes a frame late.
engine::Routine AwaitTween(tween::Tween tween) {
    auto done = std::make_shared<bool>(!tween.IsActive());
    // A kill sets the flag too, or a routine waiting on a killed fade would loop forever. The
    // callbacks share ownership of the flag because they may outlive the routine's frame.
    tween.OnComplete([done] { *done = true; }).OnKill([done] { *done = true; });
    while (!*done) co_yield nullptr;
}

}  // namespace

void InOutBackgroundController::OnEnable() {
    SetActionTextObject(false);
    BackgroundImageFadeIn();
}

void InOutBackgroundController::BackgroundImageFadeIn() {
    if (!backgroundImage) return;
    engine::Color color = backgroundImage->color();
    color.a = 0.0f;
    backgroundImage->SetColor(color);
    fade_.Kill();
    fade_ = tween::ToAlpha(backgroundImage.Get(), &engine::Image::color, &engine::Image::SetColor,
                           opacity, fadeInDuration);
}

engine::Routine InOutBackgroundController::BackgroundImageFadeOut() {
    // Not waited for: with the defaults the text is gone after 0.3 s of the 1 s fade.
    if (actionText) tween::Scale(actionText->transform(), 0.0f, kTextScaleDuration);
    if (!backgroundImage) {
        // Without an image the routine still takes the fade's time, so callers keep their pacing.
        co_yield WaitFor::Seconds(fadeOutDuration);
        co_return;
    }
    fade_.Kill();
    fade_ = tween::ToAlpha(backgroundImage.Get(), &engine::Image::color, &engine::Image::SetColor,
                           0.0f, fadeOutDuration);
    engine::Routine wait = AwaitTween(fade_);
    co_yield std::move(wait);
}

void InOutBackgroundController::SetActionText(const std::string& text) {
    StartCoroutine(SetTextAndScaleAnimation(text));
}

engine::Routine InOutBackgroundController::SetTextAndScaleAnimation(std::string text) {
    if (!actionText) co_return;
    // Scaled to zero before it is activated, so the text never shows at full size first.
    actionText->transform()->SetLocalScale(0.0f);
    actionText->SetText(text);
    SetActionTextObject(true);
    engine::Routine wait =
        AwaitTween(tween::Scale(actionText->transform(), 1.0f, kTextScaleDuration));
    co_yield std::move(wait);
}

void InOutBackgroundController::SetActionTextObject(bool status) {
    if (actionText) actionText->gameObject()->SetActive(status);
}

void InOutBackgroundController::BackgroundButtonAddListener(std::function<void()> onclick) {
    if (!backgroundButton) return;
    // Clearing first keeps a single listener, so setting one twice does not run two actions per
    // tap.
    backgroundButton->onClick.Clear();
    backgroundButton->onClick.SubscribeForever(std::move(onclick));
}

void InOutBackgroundController::BackGroundButtonRemoveListener() {
    if (backgroundButton) backgroundButton->onClick.Clear();
}

}  // namespace pev
