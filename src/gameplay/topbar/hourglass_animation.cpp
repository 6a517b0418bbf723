/*
 * Plays the hourglass as one coroutine loop that waits for the sand, then for the turn, and then
 * restores the starting pose. The fill amounts and the local rotation are the state that the loop
 * shares with the reset, which also runs on Awake. The popup flag is tested only between cycles,
 * so setting it lets the current cycle finish.
 */
#include "gameplay/topbar/hourglass_animation.h"

#include "platform/engine/math/quaternion.h"
#include "platform/engine/transform.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"

namespace pev {

void HourglassAnimation::ResetHourglass() {
    if (fillTopImage) fillTopImage->SetFillAmount(1.0f);
    if (fillBottomImage) fillBottomImage->SetFillAmount(0.0f);
    transform()->SetLocalRotation(engine::Quaternion::identity());
}

engine::Routine HourglassAnimation::AnimateHourglass() {
    while (!_isPopupOpen) {
        if (!fillTopImage || !fillBottomImage) co_return;  // nothing to animate
        fillBottomImage->SetFillAmount(0.0f);
        // The update callback captures these copies and not `this`, so it does not depend on the
        // component; it checks both because an image can be destroyed during the tween.
        engine::Ref<engine::Image> top = fillTopImage;
        engine::Ref<engine::Image> bottom = fillBottomImage;
        tween::Tween sand = tween::To(bottom.Get(), &engine::Image::fillAmount,
                                      &engine::Image::SetFillAmount, 1.0f, roundDuration)
                                .SetEase(tween::Ease::Linear)
                                .OnUpdate([top, bottom] {
                                    // The two fills always add up to one: a lower bulb at 0.25
                                    // leaves the upper at 0.75.
                                    if (top && bottom)
                                        top->SetFillAmount(1.0f - bottom->fillAmount());
                                });
        co_yield sand.WaitForCompletion();
        // The image may have gone while the coroutine was suspended, so the earlier check no
        // longer holds.
        if (!fillTopImage) co_return;
        tween::To(fillTopImage.Get(), &engine::Image::fillAmount, &engine::Image::SetFillAmount,
                  0.0f, roundDuration)
            .SetEase(tween::Ease::Linear);
        // With the default roundDuration of 2 the sand takes 2 and the turn 1, so a cycle lasts 3.
        tween::Tween turn =
            tween::LocalRotate(transform(), {0.0f, 0.0f, 180.0f}, roundDuration * 0.5f)
                .SetEase(tween::Ease::Linear);
        co_yield turn.WaitForCompletion();
        // After half a turn the filled lower image is on top, so returning to no rotation with the
        // upper image full shows the same pose.
        ResetHourglass();
    }
}

}  // namespace pev
