#include "ui/toolkit/bars/fill_bar_controller.h"

#include "platform/engine/ui/image.h"
#include "platform/tween/tweens.h"

namespace pev {

void FillBarController::ChangeFillBarAmount(float progress, float time) {
    if (fillBar) TweenTo(fillBar->fillAmount() + progress, time);
}

void FillBarController::SetFillBarAmount(float progress) {
    if (fillBar) fillBar->SetFillAmount(progress);
}

void FillBarController::SetFillBarAmount(float progress, float time) {
    if (fillBar) TweenTo(progress, time);
}

void FillBarController::TweenTo(float amount, float time) {
    // Linked to the image: it dies with it and never calls back into a destroyed bar.
    tween::To(fillBar.Get(), &engine::Image::fillAmount, &engine::Image::SetFillAmount, amount,
              time)
        .OnComplete([this] { fillBarAmountChanged_.Invoke(); });
}

}  // namespace pev
