/*
 * Drives the win streak's button on the map in two layers: one behaviour switches the button
 * object on or off, the other draws its bar, badge, claim or timer state and balloons. The drawing
 * works from temporary "shown" values kept by the system controller, apart from the saved model.
 * Create draws the shown values once; later CheckInOut animates from them to the saved values, and
 * the sync calls then bring the shown values up to date. Either behaviour may be enabled before
 * its dependencies are injected, so subscribing and building are tried from both sides and return
 * early until those exist.
 */
#include "live_events/win_streak/map/win_streak_map_button.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/engine/debug.h"
#include "platform/tween/tweens.h"

namespace pev {

// ---- WinStreakMapButtonController ----

void WinStreakMapButtonController::Construct(
    std::shared_ptr<WinStreakSystemController> winStreakSystemController,
    std::shared_ptr<WinStreakDataModel> winStreakDataModel) {
    _winStreakSystemController = std::move(winStreakSystemController);
    _winStreakDataModel = std::move(winStreakDataModel);
    // Injection comes after the first enable of a scene object.
    if (isActiveAndEnabled()) Subscribe();
}

void WinStreakMapButtonController::Start() {
    ControlCurrentStep();
}

void WinStreakMapButtonController::OnEnable() {
    Subscribe();
}

void WinStreakMapButtonController::OnDisable() {
    dataChanged_.Reset();
    buttonState_.Reset();
}

// Called from Construct and from OnEnable, and without effect until the dependencies are there.
// The lambdas capture a bare `this`, so the handles are members that OnDisable resets.
void WinStreakMapButtonController::Subscribe() {
    if (!_winStreakSystemController || !_winStreakDataModel) return;
    dataChanged_ = _winStreakDataModel->OnChanged(
        [this](WinStreakDataModel& newData, const WinStreakDataModel& backUp) {
            OnDataChange(newData, backUp);
        });
    buttonState_ =
        _winStreakSystemController->OnSequenceControlWinStreakMapButtonStateAction.Subscribe(
            [this] { ControlCurrentStep(); });
}

void WinStreakMapButtonController::ControlCurrentStep() {
    if (!_winStreakSystemController || !_winStreakDataModel) return;
    if (!_winStreakSystemController->CanWinStreakShow() ||
        _winStreakDataModel->IsAllAvailableRewardsClaimed())
        CloseMapButton();
    else
        OpenMapButtonObject();
}

// Acts only when every available reward is claimed. A change that makes a reward available does
// not open the button here; that waits for Start or the sequence's signal.
void WinStreakMapButtonController::OnDataChange(const WinStreakDataModel& newData,
                                                const WinStreakDataModel&) {
    if (newData.IsAllAvailableRewardsClaimed()) ControlCurrentStep();
}

void WinStreakMapButtonController::CloseMapButton() {
    if (mapButtonObject && mapButtonObject->activeSelf()) mapButtonObject->SetActive(false);
}

void WinStreakMapButtonController::OpenMapButtonObject() {
    if (mapButtonObject && !mapButtonObject->activeSelf()) mapButtonObject->SetActive(true);
}

// ---- WinStreakMapBalloons ----

std::array<bool, 3> WinStreakMapBalloons::LitBalloons(int lives) {
    // The middle balloon is lit in every case: 0 clamps to 1 and gives {false, true, false}, 2
    // gives {false, true, true}, and 5 clamps to 3 and lights all.
    const int n = std::clamp(lives, 1, 3);
    return {n >= 3, true, n >= 2};
}

void WinStreakMapBalloons::ShowLives(int lives) {
    const auto lit = LitBalloons(lives);
    const std::array<engine::GameObject*, 3> on{balloonLeft.Get(), balloonMid.Get(),
                                                balloonRight.Get()};
    const std::array<engine::GameObject*, 3> off{balloonOffLeft.Get(), balloonOffMid.Get(),
                                                 balloonOffRight.Get()};
    for (std::size_t i = 0; i < lit.size(); ++i) {
        if (on[i]) on[i]->SetActive(lit[i]);
        if (off[i]) off[i]->SetActive(!lit[i]);
    }
}

// ---- WinStreakMapButtonUI::LifeAnimations ----

namespace {

// The widget's pictures follow the balloons whether or not its clips play.
void ShowBalloons(engine::Animator* animator, int lives) {
    if (!animator) return;
    if (auto* balloons = animator->gameObject()->GetComponent<WinStreakMapBalloons>())
        balloons->ShowLives(lives);
}

}  // namespace

// Any count but 1 or 2 gives no trigger, so a full set leaves the animator as it is.
std::optional<std::string_view> WinStreakMapButtonUI::LifeAnimations::InitTrigger(
    int tempLifeCount) {
    if (tempLifeCount == 1) return "Init_Without_LR";
    if (tempLifeCount == 2) return "Init_Without_L";
    return std::nullopt;
}

std::optional<std::string_view> WinStreakMapButtonUI::LifeAnimations::PlayTrigger(
    int tempLifeCount, int currentLifeCount) {
    // The size of the change picks the clip family and its sign picks win or lose: 3 to 1 gives
    // LoseTwice_LR, 3 to 2 gives LoseOnce_L, and equal counts give no trigger.
    const int difference = std::abs(tempLifeCount - currentLifeCount);
    const bool lost = currentLifeCount < tempLifeCount;
    if (difference == 2) return lost ? "LoseTwice_LR" : "WinTwice_LR";
    if (difference != 1) return std::nullopt;
    if (tempLifeCount == 3 && lost) return "LoseOnce_L";
    if (tempLifeCount == 2 && lost) return "LoseOnce_R";
    // With both counts within 1 to 3, just a gain of one is left here: 2 to 3 brings back the left
    // balloon, 1 to 2 the right one.
    return currentLifeCount == 3 ? "WinOnce_L" : "WinOnce_R";
}

void WinStreakMapButtonUI::LifeAnimations::InitLifeAnimation(engine::Animator* animator,
                                                             int tempLifeCount) const {
    const auto trigger = InitTrigger(tempLifeCount);
    if (animator && trigger) animator->SetTrigger(*trigger);
    // Runs even when there is no trigger, so that three lives still set the pictures.
    ShowBalloons(animator, tempLifeCount);
}

void WinStreakMapButtonUI::LifeAnimations::PlayAnimation(engine::Animator* animator,
                                                         int tempLifeCount,
                                                         int currentLifeCount) const {
    const auto trigger = PlayTrigger(tempLifeCount, currentLifeCount);
    if (animator && trigger) animator->SetTrigger(*trigger);
    ShowBalloons(animator, currentLifeCount);
}

// ---- WinStreakMapButtonUI ----

void WinStreakMapButtonUI::Construct(
    std::shared_ptr<WinStreakSystemController> winStreakSystemController,
    std::shared_ptr<WinStreakDataController> winStreakDataController,
    std::shared_ptr<WinStreakDataModel> winStreakDataModel,
    std::shared_ptr<LevelResultDataModel> levelResultDataModel,
    std::shared_ptr<PopupManager> popupManager) {
    _winStreakSystemController = std::move(winStreakSystemController);
    _winStreakDataController = std::move(winStreakDataController);
    _winStreakDataModel = std::move(winStreakDataModel);
    _levelResults = std::move(levelResultDataModel);
    _popupManager = std::move(popupManager);
    // Injection comes after the first enable of a scene object.
    if (awoken_) Create();
    if (isActiveAndEnabled()) Subscribe();
}

void WinStreakMapButtonUI::Awake() {
    // Tells a later Construct that Awake has already passed and that it has to build the button
    // itself. If injection came first, the Create below does the work instead.
    awoken_ = true;
    Create();
}

void WinStreakMapButtonUI::Create() {
    // CheckInOut calls Create as well, so the flag keeps the first drawing to a single run.
    // Testing one dependency stands for the rest, as Construct stores them all before it calls
    // Create.
    if (created_ || !_winStreakSystemController) return;
    created_ = true;
    SetProgressBar();
    SetNotificationGroup();
    SetLifeAnimation();
}

void WinStreakMapButtonUI::OnEnable() {
    Subscribe();
    if (fillPending_) {
        // Cleared before the start, so a postponed fill runs once and not on every later enable.
        fillPending_ = false;
        StartFillRoutine();
    }
}

void WinStreakMapButtonUI::OnDisable() {
    dataChanged_.Reset();
    popupOpened_.Reset();
}

void WinStreakMapButtonUI::Subscribe() {
    if (!_winStreakDataModel || !_popupManager) return;
    dataChanged_ = _winStreakDataModel->OnChanged(
        [this](WinStreakDataModel& newData, const WinStreakDataModel& backUp) {
            OnDataChanged(newData, backUp);
        });
    popupOpened_ = _popupManager->PopupOpened().Subscribe([this](Popup* p) { OnPopupOpened(p); });
}

// Picks the rung around the shown progress and fills to it with no duration. ProgressBarAnimation
// reads the stored rung later, so this has to run before it.
void WinStreakMapButtonUI::SetProgressBar() {
    const int shown = TempData().TempMapProgress;
    _uiBarValues = _winStreakDataController->GetNearestStartEndFinishProgress(shown);
    fillShown_ = shown;
    // A routine starts only on an enabled behaviour: built in Awake, or while the button is
    // hidden, the fill waits for the enable.
    if (isActiveAndEnabled())
        StartFillRoutine();
    else
        fillPending_ = true;
}

void WinStreakMapButtonUI::StartFillRoutine() {
    StartCoroutine(
        FillProgressBarAnimation(_uiBarValues.first, _uiBarValues.second, fillShown_, 0.0f));
}

tween::Tween WinStreakMapButtonUI::StartFill(int stepProgressStart, int stepProgressFinish, int to,
                                             float duration, std::function<void()> then) {
    const float start = static_cast<float>(stepProgressStart);
    const float finish = static_cast<float>(stepProgressFinish);
    // v is the filled share of the rung: from 5 to 10 with `to` at 7 it is 2 / 5 = 0.4, and a `to`
    // of 12 clamps to 1. A rung whose ends are equal keeps 0, which avoids a division by zero.
    float v = 0.0f;
    if (start != finish)
        v = std::clamp((static_cast<float>(to) - start) / (finish - start), 0.0f, 1.0f);
    auto onFilled = [this, v, then = std::move(then)] {
        // A full bar means the rung is complete; the small tolerance absorbs float rounding. The
        // unclaimed count is synced first because SetNotificationGroup prints that count on the
        // badge.
        if (std::fabs(v - 1.0f) < 0.000001f) {
            TempData().SyncTempMapDataUnclaimedRewardCount();
            SetNotificationGroup();
            if (claimGroup) claimGroup->SetActive(true);
            if (timerGroup) timerGroup->SetActive(false);
        }
        // Set after any fill, full or not, and not cleared again in this class. Until the first
        // fill is done, OnDataChanged ignores changes of the model.
        _canUIUpdateAfterDataChange = true;
        if (then) then();
    };
    // With no bar to animate, the completion runs right here, so the claim state and `then` still
    // happen; the caller gets an empty tween.
    if (!progressBar) {
        onFilled();
        return {};
    }
    return tween::To(progressBar.Get(), &engine::Image::fillAmount, &engine::Image::SetFillAmount,
                     v, duration)
        .SetEase(tween::Ease::Linear)
        .OnComplete(std::move(onFilled));
}

engine::Routine WinStreakMapButtonUI::FillProgressBarAnimation(int stepProgressStart,
                                                               int stepProgressFinish, int to,
                                                               float duration) {
    tween::Tween fill = StartFill(stepProgressStart, stepProgressFinish, to, duration, {});
    co_yield fill.WaitForCompletion();
}

engine::Routine WinStreakMapButtonUI::ProgressBarAnimation(std::function<void()> callback) {
    // The shown rung stays: a win that completes it fills it and shows the claim state.
    tween::Tween fill =
        StartFill(_uiBarValues.first, _uiBarValues.second, _winStreakDataModel->Progress(),
                  kBarDuration, [this, callback = std::move(callback)] {
                      // Runs from the fill's completion, so the shown progress keeps its old value
                      // while the bar is still moving.
                      TempData().SyncTempMapDataProgress();
                      if (callback) callback();
                  });
    co_yield fill.WaitForCompletion();
}

engine::Routine WinStreakMapButtonUI::PlayLifeAnimation() {
    if (!_lifeAnimations) _lifeAnimations.emplace();
    co_yield engine::WaitForSeconds(kLifeDelay);
    // Both counts are read after the wait, and the sync comes last. Syncing first would make the
    // two counts equal, and PlayTrigger would then find no change to play.
    _lifeAnimations->PlayAnimation(lifeAnimator.Get(), TempData().TempMapLife,
                                   _winStreakDataModel->Life());
    TempData().SyncTempMapDataLife();
}

void WinStreakMapButtonUI::SetNotificationGroup() {
    if (!notifGroup) return;
    // n, the count of rewards unclaimed now, decides whether the badge may show, while m, the
    // count synced last, is the number printed. With n = 2 and m = 1 the badge reads 1 until the
    // next sync, and a hidden badge stays hidden while m is 0.
    const int n = _winStreakDataController->GetAllUnclaimedRewardsCount();
    const int m = TempData().TempMapUnclaimedRewardCount;
    const bool shown = notifGroup->activeSelf();
    if (!shown && n > 0 && m != 0) {
        notifGroup->SetActive(true);
        if (notifCountText) notifCountText->SetText(std::to_string(m));
    } else if (shown && n >= 1) {
        if (notifCountText) notifCountText->SetText(std::to_string(m));
    } else if (shown && n == 0) {
        notifGroup->SetActive(false);
    }
}

void WinStreakMapButtonUI::SetLifeAnimation() {
    _lifeAnimations.emplace();
    _lifeAnimations->InitLifeAnimation(lifeAnimator.Get(), TempData().TempMapLife);
}

void WinStreakMapButtonUI::OnDataChanged(const WinStreakDataModel&, const WinStreakDataModel&) {
    if (!_canUIUpdateAfterDataChange) return;
    // The arguments are not needed: the controller's current count is compared with the shown one.
    // The sync precedes the redraw so that the badge prints the new number.
    if (_winStreakDataController->GetAllUnclaimedRewardsCount() !=
        TempData().TempMapUnclaimedRewardCount) {
        TempData().SyncTempMapDataUnclaimedRewardCount();
        SetNotificationGroup();
    }
}

void WinStreakMapButtonUI::OnPopupOpened(Popup* popup) {
    if (!popup || popup->name() != kPopupName) return;
    // The timer state is restored before the bar is set up again. If the new fill reaches the end
    // of its rung, its completion turns the claim state back on, and the reverse order could undo
    // that.
    if (claimGroup) claimGroup->SetActive(false);
    if (timerGroup) timerGroup->SetActive(true);
    SetProgressBar();
}

// Returns true when the changes have been started; inoutFinished then runs once the bar's fill
// completes. On false nothing plays and the callback is not called, so the caller has to go on by
// itself.
bool WinStreakMapButtonUI::CheckInOut(std::function<void()> inoutFinished) {
    if (!_winStreakSystemController || !_winStreakSystemController->CanWinStreakShow())
        return false;
    // A run that has ended still plays while its unclaimed count differs from the shown one, since
    // that difference has yet to appear on the button.
    if ((_winStreakDataModel->IsFinished() || _winStreakDataModel->IsCompleted()) &&
        TempData().TempMapUnclaimedRewardCount ==
            _winStreakDataController->GetAllUnclaimedRewardsCount())
        return false;
    Create();
    // The conditional yields a temporary, and binding it to a const reference keeps it alive to
    // the end of the method.
    const auto& results =
        _levelResults ? _levelResults->LevelResults() : std::vector<LevelResult>{};
    if (!results.empty() && results.back() == LevelResult::Win) {
        if (_mapButtonInOut) {
            // After a win the button arrives first and its values change afterwards. The lambda is
            // mutable so that it can move the callback on, which makes it good for one call.
            _mapButtonInOut->StartInOut([this, inoutFinished = std::move(inoutFinished)]() mutable {
                PlayChanges(std::move(inoutFinished));
            });
            return true;
        }
        engine::Debug::LogWarning(kNoInOut);
    }
    PlayChanges(std::move(inoutFinished));
    return true;
}

void WinStreakMapButtonUI::PlayChanges(std::function<void()> inoutFinished) {
    // The two routines run side by side: the bar fills over kBarDuration (1 s) while the balloons
    // change after kLifeDelay (0.5 s). The callback hangs on the bar alone and does not wait for
    // the balloon clips.
    StartCoroutine(ProgressBarAnimation(std::move(inoutFinished)));
    StartCoroutine(PlayLifeAnimation());
}

}  // namespace pev
