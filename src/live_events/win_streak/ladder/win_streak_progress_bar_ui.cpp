/*
 * Lays out one rung of the win streak ladder, tells where the cat stands on it and runs its fill.
 * InitStep sets the progress range, from which OpenLineObjects then places the divider lines and
 * records the cat's heights. The fill methods tween the image towards a fraction; a fill aimed at
 * 1 ends by showing the completed badges and then hiding or opening the claim button, depending on
 * whether the step's reward is claimed. The Routine forms only wait on their async twins, so both
 * kinds of caller get the same result.
 */
#include "live_events/win_streak/ladder/win_streak_progress_bar_ui.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "foundation/models/win_streak_data_model.h"
#include "live_events/win_streak/ladder/win_streak_step_claim_button.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"

namespace pev {

void WinStreakProgressBarUI::Construct(
    std::shared_ptr<WinStreakSystemController> winStreakSystemController,
    std::shared_ptr<WinStreakDataController> winStreakDataController,
    std::shared_ptr<WinStreakDataModel> winStreakDataModel,
    std::shared_ptr<WinStreakAudioController> winStreakAudioController) {
    _winStreakSystemController = std::move(winStreakSystemController);
    _winStreakDataController = std::move(winStreakDataController);
    _winStreakDataModel = std::move(winStreakDataModel);
    _winStreakAudioController = std::move(winStreakAudioController);
    // A rung set up again starts without the heights of its former range.
    _catFlyYPositionDictionary.clear();
}

void WinStreakProgressBarUI::InitStep(int stepIndex, int stepProgressStart,
                                      int stepProgressFinished) {
    _stepIndex = stepIndex;
    if (stepIndex == 0) OpenFirstStepBadge();
    SetStepStreak(stepProgressStart, stepProgressFinished);
}

void WinStreakProgressBarUI::SetStepStreak(int stepProgressStart, int stepProgressFinished) {
    _stepProgressStart = stepProgressStart;
    _stepProgressFinish = stepProgressFinished;
    SetBadgeStepText();
}

void WinStreakProgressBarUI::SetBadgeStepText() {
    if (_badgeStepText) _badgeStepText->SetText(std::to_string(_stepProgressFinish));
}

void WinStreakProgressBarUI::OpenFirstStepBadge() {
    if (_firstStepBadge) _firstStepBadge->SetActive(true);
}

// Call this after InitStep, because the keys count up from the rung's start. The lines cut the
// container into lineCount + 1 equal parts: at height 300, start 3 and two lines, progress 3
// stands at 0, 4 at 100 and 5 at 200. The container's top gets neither line nor entry;
// GetMaxPosition gives that height.
void WinStreakProgressBarUI::OpenLineObjects(int lineCount) {
    const float h = GetMaxPosition();
    _catFlyYPositionDictionary[_stepProgressStart] = 0.0f;
    for (int j = 1; j <= lineCount; ++j) {
        const float y = h / static_cast<float>(lineCount + 1) * static_cast<float>(j);
        // The computed height stands when no line can be made; otherwise the entry takes the
        // height the placed line reports, so cat and line agree.
        float placed = y;
        if (_lineTemplate && _progressBarLineObjectContainer) {
            engine::GameObject* line =
                _lineTemplate->Instantiate(_progressBarLineObjectContainer.Get());
            if (line) {
                line->transform()->SetLocalPosition({0.0f, y, 0.0f});
                placed = line->transform()->localPosition().y;
            }
        }
        _catFlyYPositionDictionary[_stepProgressStart + j] = placed;
    }
}

float WinStreakProgressBarUI::GetMaxPosition() const {
    return _progressBarLineObjectContainer ? _progressBarLineObjectContainer->rect().height : 0.0f;
}

float WinStreakProgressBarUI::GetCatFlyPositionInDictionary(int key) const {
    auto it = _catFlyYPositionDictionary.find(key);
    if (it != _catFlyYPositionDictionary.end()) return it->second;
    engine::Debug::LogError(
        Format(kNoCatHeight, _stepIndex, _stepProgressStart, _stepProgressFinish, key));
    return 0.0f;
}

// On a rung from 3 to 6, progress 4 gives 1/3; the clamp turns 8 into 1 and 2 into 0. An empty
// range returns early because it would divide by zero.
float WinStreakProgressBarUI::FillFraction(int to) const {
    const float start = static_cast<float>(_stepProgressStart);
    const float finish = static_cast<float>(_stepProgressFinish);
    if (start == finish) return 0.0f;
    return std::clamp((static_cast<float>(to) - start) / (finish - start), 0.0f, 1.0f);
}

tasks::FrameTask<> WinStreakProgressBarUI::FillTo(float value, float duration, tween::Ease ease) {
    engine::Image* fill = _progressBarFill.Get();
    // With no image to animate the task ends at once, yet a full value still has to bring up the
    // badges and the button.
    if (!fill) {
        if (std::fabs(value - 1.0f) < 0.000001f) {
            OpenCompletedBackgrounds();
            CheckAndSetClaimButton();
        }
        co_return;
    }
    tween::Tween t =
        tween::To(fill, &engine::Image::fillAmount, &engine::Image::SetFillAmount, value, duration)
            .SetEase(ease)
            .OnComplete([this, value] {
                // The tolerance absorbs float rounding in the target. A rung filled to 1/3 or
                // emptied to 0 leaves badges and button as they are.
                if (std::fabs(value - 1.0f) < 0.000001f) {
                    OpenCompletedBackgrounds();
                    CheckAndSetClaimButton();
                }
            });
    co_await t.AsFrameTask();
}

engine::Routine WinStreakProgressBarUI::FillFullProgressBarAnimation(bool reverse, float duration) {
    auto task = FillFullProgressBarAnimationAsync(reverse, duration);
    while (!task.IsCompleted()) co_yield nullptr;
}

tasks::FrameTask<> WinStreakProgressBarUI::FillFullProgressBarAnimationAsync(bool reverse,
                                                                             float duration) {
    if (reverse) {
        co_await FillTo(0.0f, duration, tween::Ease::Linear);
        co_return;
    }
    engine::Image* fill = _progressBarFill.Get();
    if (!fill) {
        OpenCompletedBackgrounds();
        CheckAndSetClaimButton();
        co_return;
    }
    // A full rung opens its badges and claim button whatever its width.
    tween::Tween t =
        tween::To(fill, &engine::Image::fillAmount, &engine::Image::SetFillAmount, 1.0f, duration)
            .SetEase(tween::Ease::Linear)
            .OnComplete([this] {
                OpenCompletedBackgrounds();
                CheckAndSetClaimButton();
            });
    co_await t.AsFrameTask();
}

engine::Routine WinStreakProgressBarUI::FillProgressBarAnimation(bool reverse, int to,
                                                                 float duration) {
    auto task = FillProgressBarAnimationAsync(reverse, to, duration, tween::Ease::Linear);
    while (!task.IsCompleted()) co_yield nullptr;
}

tasks::FrameTask<> WinStreakProgressBarUI::FillProgressBarAnimationAsync(bool reverse, int to,
                                                                         float duration,
                                                                         tween::Ease ease) {
    // In reverse, `to` is ignored and the rung empties completely. A rung without width gets
    // fraction 0 here, so only FillFullProgressBarAnimationAsync opens its claim button.
    co_await FillTo(reverse ? 0.0f : FillFraction(to), duration, ease);
}

void WinStreakProgressBarUI::OpenCompletedBackgrounds() {
    if (_completedBadgeImage) _completedBadgeImage->gameObject()->SetActive(true);
    if (_firstCompletedBadgeImage) _firstCompletedBadgeImage->gameObject()->SetActive(true);
}

// Without a data model the step counts as unclaimed and the button opens.
void WinStreakProgressBarUI::CheckAndSetClaimButton() {
    if (_winStreakDataModel && _winStreakDataModel->IsRewardClaimed(_stepIndex)) {
        if (_claimButton) _claimButton->gameObject()->SetActive(false);
        return;
    }
    OpenClaimButtonAnimation();
}

void WinStreakProgressBarUI::OpenClaimButtonAnimation() {
    engine::RectTransform* button = _claimButton.Get();
    if (!button) return;
    button->gameObject()->SetActive(true);
    // The listener learns its step before the widening starts; a button object without a listener
    // still opens.
    if (auto* listener = button->gameObject()->GetComponent<IWinStreakStepClaimButton>())
        listener->Init(_stepIndex, _winStreakDataController, _winStreakAudioController);
    // Only the horizontal scale is tweened, from whatever value the object has, and nothing here
    // waits for it to end.
    tween::ScaleX(button, 1.0f, kClaimButtonOpenDuration);
}

}  // namespace pev
