/*
 * Sets up and animates the path's step windows, with a free and a paid kind over a shared base.
 * InitPopup takes the step's data, prepares the button, then shows the rewards and the lock state;
 * only the current step's button listens. During a shift the popup calls StartUnlockAnimations on
 * the next window before Move, and SetButtonListenerStateAfterShiftAnimation once the windows have
 * moved.
 */
#include "offers/views/enchanted_path/enchanted_path_steps.h"

#include <string>
#include <utility>

#include "live_features/endless_treasure/rewards/endless_treasure_rewards.h"
#include "offers/views/enchanted_path/button_listeners/enchanted_path_button_listeners.h"
#include "platform/engine/debug.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"

namespace pev {

// ---- every window

void EnchantedPathStepUIBase::Construct(
    di::Optional<AudioController> audioController,
    di::Optional<EnchantedPathDataConverter> dataConverter,
    di::Optional<EnchantedPathDataModel> enchantedPathDataModel) {
    _audioController = std::move(audioController).Get();
    _dataConverter = std::move(dataConverter).Get();
    _enchantedPathDataModel = std::move(enchantedPathDataModel).Get();
}

void EnchantedPathStepUIBase::ScaleUp(float sec, tween::Ease ease) {
    // Grows to full size from the present scale; the popup sets an entering window to zero first.
    tween::Scale(transform(), 1.0f, sec).SetEase(ease);
}

engine::Routine EnchantedPathStepUIBase::StartClaimAnimations(float) {
    // The duration passed in is dropped: the base routine is called without it and sets its own
    // pace.
    engine::Routine claim = EndlessTreasureStepUIBase::StartClaimAnimations();
    co_yield std::move(claim);
}

engine::Routine EnchantedPathStepUIBase::PlayAnimation(skeleton::SkeletonAnimation* animation,
                                                       std::string key, float waitFor) {
    if (animation) animation->SetAnimation(static_cast<int>(waitFor), key, false);
    co_return;
}

void EnchantedPathStepUIBase::PlayRewardCoveredObjectOpenSound() {
    if (_audioController) _audioController->PlayOneShot(kSoundBank, kThreeCoverSound);
}

bool EnchantedPathStepUIBase::IsCurrentStep(std::int32_t stepOrder) const {
    // Without the data model no step counts as current, so windows start locked with their buttons
    // not listening.
    return _enchantedPathDataModel && stepOrder == _enchantedPathDataModel->CurrentStepProgress();
}

const EnchantedPathOfferTierModel* EnchantedPathStepUIBase::TakeStep(std::int32_t stepOrder) {
    // Stored even when the path has no such step; the null returned then stops InitPopup before it
    // touches the button or the rewards.
    _stepProgress = stepOrder;
    const EnchantedPathOfferTierModel* step =
        _dataConverter ? _dataConverter->GetOfferStep(stepOrder) : nullptr;
    if (!step)
        engine::Debug::LogError("EnchantedPathStepUI | The path has no step " +
                                std::to_string(stepOrder) + " to show.");
    return step;
}

void EnchantedPathStepUIBase::ShowRewards(const EnchantedPathOfferTierModel& step,
                                          std::int32_t stepOrder) {
    if (rewardsContent) rewardsContent->SetRewardContent(step.ConsumableData, stepOrder);
    // True for the current step alone, so a window further along starts locked until its unlock
    // animation.
    StepLockState(IsCurrentStep(stepOrder));
}

// ---- free

engine::GameObject* EnchantedPathFreeStepUI::CoverObject() const {
    // The animator wins when a window has both kinds of cover, and PlayCover chooses in the same
    // order, so the object shown or hidden is the one that is animated.
    if (coveredAnimator) return coveredAnimator->gameObject();
    return coveredSkeletonGraphic ? coveredSkeletonGraphic->gameObject() : nullptr;
}

void EnchantedPathFreeStepUI::PlayCover(const char* key) {
    if (coveredAnimator)
        StartCoroutine(PlayAnimation(coveredAnimator.Get(), key, kCoverWait));
    else
        StartCoroutine(PlayAnimation(coveredSkeletonGraphic.Get(), key, kCoverWait));
}

void EnchantedPathFreeStepUI::InitPopup(std::int32_t stepOrder) {
    const EnchantedPathOfferTierModel* step = TakeStep(stepOrder);
    if (!step) return;
    const bool current = IsCurrentStep(stepOrder);
    if (auto* button = _enchantedPathFreeButton.Get()) {
        // The rewards are handed over for a locked step too: after the shift only the listener is
        // switched on, and InitPopup is not run again.
        button->SetRewards(step->ConsumableData);
        button->SetOnClickListener(current);
    }
    ShowRewards(*step, stepOrder);
    // The current window keeps the cover as the template has it.
    if (engine::GameObject* cover = CoverObject(); cover && !current)
        cover->SetActive(step->IsItCovered);
}

void EnchantedPathFreeStepUI::Move(engine::Transform* target, float sec, tween::Ease ease) {
    EnchantedPathStepUIBase::Move(target, sec, ease);
    // In one shift the window just unlocked slides without a shake, as its cover is opening, while
    // the windows still locked shake theirs as they move.
    if (!_unlocked) PlayCover(kShakeCover);
}

void EnchantedPathFreeStepUI::StartUnlockAnimations() {
    // Has to be set before the shift calls Move, or the shake would replace the opening animation.
    _unlocked = true;
    StartCoroutine(UnlockAnimation());
    PlayCover(kOpenCover);
    PlayRewardCoveredObjectOpenSound();
}

void EnchantedPathFreeStepUI::SetButtonListenerStateAfterShiftAnimation(bool availableToClaim) {
    // Changes only whether the button listens; the rewards given in InitPopup stay.
    if (auto* button = _enchantedPathFreeButton.Get()) button->SetOnClickListener(availableToClaim);
}

// ---- paid

void EnchantedPathIAPStepUI::InitPopup(std::int32_t stepOrder) {
    const EnchantedPathOfferTierModel* step = TakeStep(stepOrder);
    if (!step) return;
    if (auto* button = _enchantedPathIAPButtonListener.Get()) {
        // The button is told the offer's tier level, not the step order, so the two need not be
        // equal.
        button->SetEnchantedPathStepDataModel(step->TieredOffer.TierLevel);
        button->SetOnClickListener(IsCurrentStep(stepOrder));
    }
    ShowRewards(*step, stepOrder);
}

void EnchantedPathIAPStepUI::StartUnlockAnimations() {
    // A paid window has no cover, so unlocking plays neither a cover animation nor the opening
    // sound, and its Move needs no override.
    StartCoroutine(UnlockAnimation());
}

void EnchantedPathIAPStepUI::SetButtonListenerStateAfterShiftAnimation(bool availableToClaim) {
    if (auto* button = _enchantedPathIAPButtonListener.Get())
        button->SetOnClickListener(availableToClaim);
}

}  // namespace pev
