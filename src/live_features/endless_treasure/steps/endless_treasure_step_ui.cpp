/*
 * Fills each step view from the data controller, tells its click listener whether the step can be
 * claimed, and runs the tweens, triggers and sounds around a claim. Construct has to come before
 * InitPopup, because InitStep uses the data controller unchecked. InitPopup stores the step's
 * position, which the later unlock and listener calls reuse. Whether a step is current is read
 * from the shared data model at the time of asking, so the answer changes as the progress moves
 * on. Some routines wait for their effect, while others start a tween and end long before it does.
 */
#include "live_features/endless_treasure/steps/endless_treasure_step_ui.h"

#include <utility>

#include "foundation/routines/wait_for.h"
#include "live_features/endless_treasure/buttons/free_treasure_button_listener.h"
#include "live_features/endless_treasure/buttons/iap_treasure_button_listener.h"
#include "live_features/endless_treasure/controller/endless_treasure_data_controller.h"
#include "live_features/endless_treasure/controller/endless_treasure_system_controller.h"
#include "live_features/endless_treasure/data/endless_treasure_data_model.h"
#include "live_features/endless_treasure/rewards/endless_treasure_rewards.h"
#include "live_features/endless_treasure/timers/endless_treasure_timers.h"
#include "platform/engine/debug.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"

namespace pev {
namespace {

// The three listeners take their step and turn the same way.
template <class Listener>
void HandTreasureStepOver(Listener* listener, const EndlessTreasureStepDataModel& step,
                          bool current, std::int32_t position) {
    // A view without a listener is still set up; it just gets no click handling.
    if (!listener) return;
    listener->SetEndlessTreasureStepDataModel(step);
    listener->SetOnClickListener(current, position);
}

// Sends only the turn after a shift; the step data itself went to the listener at setup.
template <class Listener>
void SetTreasureTurn(Listener* listener, bool availableToClaim, std::int32_t position) {
    if (listener) listener->SetOnClickListener(availableToClaim, position);
}

}  // namespace

// ---- the common view

void EndlessTreasureStepUIBase::Construct(
    std::shared_ptr<EndlessTreasureDataController> endlessTreasureDataController,
    std::shared_ptr<EndlessTreasureSystemController> endlessTreasureSystemController,
    std::shared_ptr<EndlessTreasureDataModel> endlessTreasureDataModel,
    std::shared_ptr<AudioController> audioController) {
    _endlessTreasureDataController = std::move(endlessTreasureDataController);
    _endlessTreasureSystemController = std::move(endlessTreasureSystemController);
    _endlessTreasureDataModel = std::move(endlessTreasureDataModel);
    _audioController = std::move(audioController);
}

// With the model at 3, position 3 is current and 4 is not. Without a model no step is current, so
// views come up locked and not claimable.
bool EndlessTreasureStepUIBase::IsCurrent(std::int32_t stepProgress) const {
    return _endlessTreasureDataModel &&
           stepProgress == _endlessTreasureDataModel->CurrentStepProgress();
}

const EndlessTreasureStepDataModel& EndlessTreasureStepUIBase::InitStep(std::int32_t stepProgress) {
    // Stored first because HandStepToListener reads the position from this field. Set any later, a
    // fresh view would hand -1 to its listener.
    _stepProgress = stepProgress;
    const auto& step = _endlessTreasureDataController->GetStepViaStepsOrder(stepProgress);
    HandStepToListener(step, IsCurrent(stepProgress));
    // A step without consumable rewards leaves the reward content as it is.
    if (rewardsContent && step.ConsumableDataRewards)
        rewardsContent->SetRewardContent(*step.ConsumableDataRewards, stepProgress);
    return step;
}

// The claim button goes off even when there is no target to move to. The target's position is read
// once at the start, so a target that moves during the tween is not followed.
void EndlessTreasureStepUIBase::Move(engine::Transform* target, float sec, tween::Ease ease) {
    SetStepClaimButtonInteractable(false);
    if (!target) return;
    tween::Move(transform(), target->position(), sec).SetEase(ease);
}

void EndlessTreasureStepUIBase::SetBgColor(engine::Color bgColor) {
    if (stepBg) stepBg->SetColor(bgColor);
}

void EndlessTreasureStepUIBase::ShiftBgColor(engine::Color bgColor, float sec, tween::Ease ease) {
    if (!stepBg) return;
    // The tween gets the image's own getter and setter, so it runs from the colour now shown to
    // bgColor.
    tween::To(stepBg.Get(), &engine::Image::color, &engine::Image::SetColor, bgColor, sec)
        .SetEase(ease);
}

engine::Routine EndlessTreasureStepUIBase::StartScaleDownAndDelete(float sec, tween::Ease ease) {
    // The callback holds this reference instead of the view itself and tests it at the end, since
    // the object may be destroyed by someone else while the tween runs.
    engine::Ref<engine::GameObject> view(gameObject());
    tween::Scale(transform(), 0.0f, sec).SetEase(ease).OnComplete([view] {
        if (view) engine::Object::Destroy(view.Get());
    });
    co_yield nullptr;
}

// Grows the view to 0.9 of its size, not to full size.
void EndlessTreasureStepUIBase::ScaleUp(float sec, tween::Ease ease) {
    tween::Scale(transform(), kEnteredScale, sec).SetEase(ease);
}

// The waits add up: if the reward flights take 1.2 s and the tick's particles live at most 0.8 s,
// a caller waits about 2 s. The particle wait starts after the flights, not when the tick appears.
engine::Routine EndlessTreasureStepUIBase::StartClaimAnimations() {
    // Started without waiting, so the button shrinks while the rewards already fly.
    StartCoroutine(OpenTickObject());
    if (rewardsContent) {
        engine::Routine flights = rewardsContent->RewardContentClaimAnimation();
        co_yield std::move(flights);
    }
    if (tickObjectParticleSystem)
        co_yield WaitFor::Seconds(tickObjectParticleSystem->main().startLifetime.constantMax);
}

// The tick depends on the claim button: its shrinking tween's end hides the button, plays the
// sound and shows the tick. With no claim button none of this happens.
engine::Routine EndlessTreasureStepUIBase::OpenTickObject() {
    if (claimButtonObject) {
        // Copies go into the callback in place of this, so it can still run when the view is gone
        // by the end of the tween.
        engine::Ref<engine::GameObject> button = claimButtonObject;
        engine::Ref<engine::GameObject> tick = tickObject;
        std::shared_ptr<AudioController> audio = _audioController;
        tween::Scale(button->transform(), 0.0f, kTickSeconds).OnComplete([button, tick, audio] {
            if (button) button->SetActive(false);
            if (audio) audio->PlayOneShot(kSoundBank, kTickSound);
            if (tick) tick->SetActive(true);
        });
    }
    co_yield nullptr;
}

engine::Routine EndlessTreasureStepUIBase::UnlockAnimation() {
    // The sound does not depend on the lock: without an animator it still plays, and the wait
    // below ends at once.
    if (_audioController) _audioController->PlayOneShot(kSoundBank, kUnlockSound);
    engine::Routine unlock = PlayAnimation(lockObjectAnimator.Get(), kUnlockTrigger, kUnlockWait);
    co_yield std::move(unlock);
}

engine::Routine EndlessTreasureStepUIBase::ShakeLockAnimation() {
    // StepLockState hides the lock of the current step, so there is nothing to shake there and the
    // routine ends without waiting.
    if (!lockObjectAnimator || !lockObjectAnimator->gameObject()->activeInHierarchy()) co_return;
    engine::Routine shake =
        PlayAnimation(lockObjectAnimator.Get(), kLockShakeTrigger, kLockShakeWait);
    co_yield std::move(shake);
}

void EndlessTreasureStepUIBase::StepLockState(bool lockState) {
    if (lockObjectAnimator) lockObjectAnimator->gameObject()->SetActive(!lockState);
}

// The trigger name is taken by value because the routine outlives the call and needs the name
// again after the wait.
engine::Routine EndlessTreasureStepUIBase::PlayAnimation(engine::Animator* animator,
                                                         std::string animationTriggerKey,
                                                         float waitFor) {
    // The raw pointer could go stale during the wait; the reference can be tested again
    // afterwards.
    engine::Ref<engine::Animator> target(animator);
    if (!target) co_return;
    target->SetTrigger(animationTriggerKey);
    co_yield WaitFor::Seconds(waitFor);
    // A trigger the animator has not used up would stay set and could fire in a later state.
    if (target) target->ResetTrigger(animationTriggerKey);
}

// Plays once without looping and ends at once, so unlike the animator overload it cannot be used
// to wait for the animation.
engine::Routine EndlessTreasureStepUIBase::PlayAnimation(skeleton::SkeletonAnimation* animation,
                                                         std::string animationTriggerKey) {
    if (animation) animation->SetAnimation(1, animationTriggerKey, false);
    co_return;
}

void EndlessTreasureStepUIBase::PlayCoverObjectOpenSound() {
    if (!_audioController || !_endlessTreasureDataController) return;
    // Any layout other than Three gets the six-step sound.
    const bool three =
        _endlessTreasureDataController->GetLayoutType() == EndlessTreasureLayOutTypeEnum::Three;
    _audioController->PlayOneShot(kSoundBank, three ? kThreeCoverSound : kSixCoverSound);
}

void EndlessTreasureStepUIBase::SetStepClaimButtonInteractable(bool interactable) {
    if (claimButton) claimButton->SetInteractable(interactable);
}

// ---- covered kinds

engine::GameObject* EndlessTreasureCoveredStepUIBase::CoverObject() const {
    if (coveredAnimator) return coveredAnimator->gameObject();
    if (coveredSkeletonGraphic) return coveredSkeletonGraphic->gameObject();
    // Null stands for a step without a cover, which ShowCover takes as nothing to do.
    return nullptr;
}

void EndlessTreasureCoveredStepUIBase::ShowCover(bool shown) {
    if (auto* cover = CoverObject()) cover->SetActive(shown);
}

void EndlessTreasureCoveredStepUIBase::PlayCoverAnimation(const char* name) {
    if (coveredAnimator) {
        StartCoroutine(PlayAnimation(coveredAnimator.Get(), name, kCoverWait));
        return;
    }
    // Also reached when the view has no cover at all; the skeleton overload tests for null and
    // then does nothing.
    StartCoroutine(PlayAnimation(coveredSkeletonGraphic.Get(), name));
}

void EndlessTreasureCoveredStepUIBase::Move(engine::Transform* target, float sec,
                                            tween::Ease ease) {
    // The base part runs first, so the button is off and the tween has started before the cover
    // shakes.
    EndlessTreasureStepUIBase::Move(target, sec, ease);
    if (!unlocked) PlayCoverAnimation(kShakeCover);
}

// Lock, cover and sound start together and none is awaited, so the caller goes on while they play.
void EndlessTreasureCoveredStepUIBase::UnlockCovered() {
    StartCoroutine(UnlockAnimation());
    PlayCoverAnimation(kOpenCover);
    PlayCoverObjectOpenSound();
}

// ---- free

void EndlessTreasureFreeStepUI::HandStepToListener(const EndlessTreasureStepDataModel& step,
                                                   bool current) {
    HandTreasureStepOver(endlessTreasureButtonListener.Get(), step, current, _stepProgress);
}

// With step 2 current, step 2 hides its lock, while step 3 shows its lock and, if its data says
// so, its cover.
void EndlessTreasureFreeStepUI::InitPopup(std::int32_t stepProgress) {
    const auto& step = InitStep(stepProgress);
    const bool current = IsCurrent(stepProgress);
    StepLockState(current);
    // The current step's cover keeps the template's state.
    if (!current) ShowCover(step.IsItCovered);
}

void EndlessTreasureFreeStepUI::StartUnlockAnimations() {
    // Set before the cover starts to open, so a Move from here on does not shake it.
    unlocked = true;
    UnlockCovered();
}

// Sends the position stored by InitStep, so InitPopup must have run; before that it would be -1.
void EndlessTreasureFreeStepUI::SetButtonListenerStateAfterShiftAnimation(bool availableToClaim) {
    SetTreasureTurn(endlessTreasureButtonListener.Get(), availableToClaim, _stepProgress);
}

// ---- purchase

void EndlessTreasureIAPStepUI::HandStepToListener(const EndlessTreasureStepDataModel& step,
                                                  bool current) {
    HandTreasureStepOver(endlessTreasureButtonListener.Get(), step, current, _stepProgress);
}

// This kind has no cover, so the returned step is not needed and only the lock depends on the
// turn.
void EndlessTreasureIAPStepUI::InitPopup(std::int32_t stepProgress) {
    (void)InitStep(stepProgress);
    StepLockState(IsCurrent(stepProgress));
}

void EndlessTreasureIAPStepUI::StartUnlockAnimations() {
    StartCoroutine(UnlockAnimation());
}

void EndlessTreasureIAPStepUI::SetButtonListenerStateAfterShiftAnimation(bool availableToClaim) {
    SetTreasureTurn(endlessTreasureButtonListener.Get(), availableToClaim, _stepProgress);
}

// ---- rewarded

void EndlessTreasureRewardedStepUI::OnEnable() {
    // The subscription is made only if Construct ran before the view was enabled.
    if (!_endlessTreasureSystemController) return;
    waitEnded_ =
        _endlessTreasureSystemController->OnEndlessTreasureRewardedDurationTimerFinishedAction
            .Subscribe([this] { OpenWatchPopup(); });
}

void EndlessTreasureRewardedStepUI::OnDisable() {
    // The handler captures this view, so it is dropped as soon as the view is disabled and made
    // anew on the next enable.
    waitEnded_.Reset();
}

void EndlessTreasureRewardedStepUI::HandStepToListener(const EndlessTreasureStepDataModel& step,
                                                       bool current) {
    HandTreasureStepOver(endlessTreasureButtonListener.Get(), step, current, _stepProgress);
}

// Grey and watch button exclude each other; switching both here keeps them from showing together.
void EndlessTreasureRewardedStepUI::ShowWaiting(bool waiting) {
    if (greyVideoRewardButton) greyVideoRewardButton->SetActive(waiting);
    if (videoRewardButton) videoRewardButton->SetActive(!waiting);
}

void EndlessTreasureRewardedStepUI::ShowWatchIcon() {
    if (watchIcon) watchIcon->SetActive(true);
}

// Takes a wait of 300 s as an example. The current step passes 300 to the system controller and
// counts down whatever time that reports as left. A later step only shows 300 as formatted text,
// with no timer running.
void EndlessTreasureRewardedStepUI::ControlBeforeItBeginsDuration(
    const EndlessTreasureStepDataModel& currentStep, std::int32_t stepProgress) {
    if (IsCurrent(stepProgress) && _endlessTreasureSystemController) {
        // Goes before the question below, so the time left is asked for only after this step's
        // wait has been handed over.
        _endlessTreasureSystemController->ControlAndSetRewardedUnixTime(
            currentStep.BeforeItBeginsDuration);
        if (_endlessTreasureSystemController->GetRewardedEndlessTreasureDuration() > 0) {
            ShowWaiting(true);
            // The timer reads its time when it is enabled, so this comes after the wait has been
            // set.
            if (rewardedEndlessTreasureTimer) rewardedEndlessTreasureTimer->SetEnabled(true);
            return;
        }
    } else if (!IsCurrent(stepProgress) && currentStep.BeforeItBeginsDuration > 0) {
        ShowWaiting(true);
        if (timerText)
            timerText->SetText(EndlessTreasureExtensions::GetFormattedTimerStringWithDays(
                currentStep.BeforeItBeginsDuration));
        return;
    }
    // Reached when the wait is over, when the step has none, or when a current step has no system
    // controller to ask.
    ShowWaiting(false);
}

void EndlessTreasureRewardedStepUI::InitPopup(std::int32_t stepProgress) {
    const auto& step = InitStep(stepProgress);
    ControlBeforeItBeginsDuration(step, stepProgress);
    const bool current = IsCurrent(stepProgress);
    StepLockState(current);
    if (current) {
        // The current step is open whatever its data says about a cover.
        ShowCover(false);
        ShowWatchIcon();
    } else {
        ShowCover(step.IsItCovered);
    }
}

void EndlessTreasureRewardedStepUI::StartUnlockAnimations() {
    unlocked = true;
    // At setup a later step showed its wait as still text. Asked again once the model has moved on
    // to it, the same method starts the real countdown.
    if (_endlessTreasureDataController)
        ControlBeforeItBeginsDuration(
            _endlessTreasureDataController->GetStepViaStepsOrder(_stepProgress), _stepProgress);
    UnlockCovered();
    ShowWatchIcon();
}

void EndlessTreasureRewardedStepUI::SetButtonListenerStateAfterShiftAnimation(
    bool availableToClaim) {
    SetTreasureTurn(endlessTreasureButtonListener.Get(), availableToClaim, _stepProgress);
}

void EndlessTreasureRewardedStepUI::OpenWatchPopup() {
    // A visible watch button means the switch is already done, so a repeated notice changes
    // nothing.
    if (videoRewardButton && videoRewardButton->activeInHierarchy()) return;
    // Stops the countdown; ControlBeforeItBeginsDuration enables it again when there is another
    // wait.
    if (rewardedEndlessTreasureTimer) rewardedEndlessTreasureTimer->SetEnabled(false);
    ShowWaiting(false);
    if (lockObjectAnimator) lockObjectAnimator->gameObject()->SetActive(false);
    ShowWatchIcon();
}

}  // namespace pev
