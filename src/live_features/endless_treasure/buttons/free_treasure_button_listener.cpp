/*
 * Runs the claim buttons of the treasure's free and rewarded steps. A step view first hands a
 * button its reward and its turn; a click then either shows the refusal or claims. Both kinds of
 * claim follow one order: grant by transaction, close the turn, raise the step progress, tell the
 * system. The rewarded button puts an ad before this and checks the turn again when the ad
 * succeeds. Progress in the shared data model decides which step is current, so raising it is what
 * shuts out the old step.
 */
#include "live_features/endless_treasure/buttons/free_treasure_button_listener.h"

#include <utility>

#include "foundation/player_data/transaction.h"
#include "live_features/endless_treasure/controller/endless_treasure_data_controller.h"
#include "live_features/endless_treasure/controller/endless_treasure_system_controller.h"
#include "live_features/endless_treasure/data/endless_treasure_data_model.h"
#include "platform/engine/ui/button.h"
#include "startup/signals/analytics_signals.h"

namespace pev {

void EndlessTreasureRefusal::ShowText(FlyTextProvider* provider, engine::Transform* position,
                                      const std::string& key) {
    // The scales are the same for each refusal; without a provider the text is simply left out.
    if (provider) provider->InstantiateAnimationText(position, key, kScaleUp, kScaleDown, kScale);
}

// A null lockParent counts as on show, so only a parent that is inactive in the hierarchy stops
// the sound and the wobble.
void EndlessTreasureRefusal::ShakeLock(AudioController* audio, engine::Animator* lock,
                                       const engine::GameObject* lockParent) {
    // A lock that is not on show does not wobble.
    if (lockParent && !lockParent->activeInHierarchy()) return;
    if (audio) audio->PlayOneShot(kSoundBank, kLockSound);
    if (lock) lock->SetTrigger(kLockTrigger);
}

// The text appears even when the lock is hidden, because only ShakeLock tests for that.
void EndlessTreasureRefusal::Refuse(FlyTextProvider* provider, engine::Transform* position,
                                    AudioController* audio, engine::Animator* lock,
                                    const engine::GameObject* lockParent) {
    ShowText(provider, position, CAN_NOT_COLLECT);
    ShakeLock(audio, lock, lockParent);
}

bool EndlessTreasureClaimTurn::CanClaim(const EndlessTreasureDataModel* model) const {
    // The flag alone is not enough, as it can be out of date. A button handed position 2 may claim
    // while progress is 2; once progress is 3 it may not, even with its flag still true. The model
    // is tested before it is read, so null refuses.
    return _availableToClaim && model && _position == model->CurrentStepProgress();
}

void FreeTreasureButtonListener::Construct(
    std::shared_ptr<PlayerData> playerData, std::shared_ptr<di::SignalBus> signalBus,
    std::shared_ptr<EndlessTreasureDataModel> endlessTreasureDataModel,
    std::shared_ptr<FlyTextProvider> animationTextProvider,
    std::shared_ptr<EndlessTreasureDataController> endlessTreasureDataController,
    std::shared_ptr<EndlessTreasureSystemController> endlessTreasureSystemController,
    std::shared_ptr<AudioController> audioController) {
    _playerData = std::move(playerData);
    _signalBus = std::move(signalBus);
    _endlessTreasureDataModel = std::move(endlessTreasureDataModel);
    _animationTextProvider = std::move(animationTextProvider);
    _endlessTreasureDataController = std::move(endlessTreasureDataController);
    _endlessTreasureSystemController = std::move(endlessTreasureSystemController);
    _treasureAudio = std::move(audioController);
}

void FreeTreasureButtonListener::SetEndlessTreasureStepDataModel(
    const EndlessTreasureStepDataModel& step) {
    // The pointer is shared with the step, not a copy of the reward. It may be null, and a claim
    // then grants nothing.
    _consumableData = step.ConsumableDataRewards;
}

void FreeTreasureButtonListener::SetOnClickListener(bool availableToClaim, std::int32_t position) {
    // Until this is called the turn holds false and -1, so a click gets the refusal.
    _turn.Set(availableToClaim, position);
}

void FreeTreasureButtonListener::OnClickListener() {
    if (!_turn.CanClaim(_endlessTreasureDataModel.get())) {
        CannotBeCollectedActions();
        return;
    }
    ClaimRewards();
}

void FreeTreasureButtonListener::CannotBeCollectedActions() {
    EndlessTreasureRefusal::Refuse(_animationTextProvider.get(), animationTextPosition.Get(),
                                   _treasureAudio.get(), lockObjectAnimator.Get(),
                                   lockObjectAnimationParent.Get());
}

void FreeTreasureButtonListener::ClaimRewards() {
    // The system is checked here on behalf of ClaimTreasureRewards, which uses it without a test
    // of its own.
    if (!_endlessTreasureSystemController || !_consumableData) return;
    // Reported before the grant, so the click counts even if the transaction is then refused, and
    // while progress still stands at the clicked step.
    _endlessTreasureSystemController->SendPopupClickEvent();
    ClaimTreasureRewards(*_consumableData);
}

// Must run before progress is raised, because the report reads the step from the model. It leaves
// progress and the turn to the caller, which may change them only when this returns true.
bool EndlessTreasureStepGrant::Grant(PlayerData* playerData, di::SignalBus* signalBus,
                                     const EndlessTreasureDataController& dataController,
                                     const EndlessTreasureDataModel& dataModel,
                                     const ConsumableData& consumableData, const char* rewardType) {
    if (!playerData) return false;
    // A refused commit leaves here, ahead of the report, so no currency is reported that the
    // player did not get.
    if (!Transaction<ConsumableData>(playerData->ConsumableData()).AddThenCommit(consumableData))
        return false;
    if (signalBus) {
        IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency earned;
        earned.Source = kSource;
        // The event gets a copy, which keeps its listeners apart from the step's own reward.
        earned.ConsumableData = consumableData.Copy();
        // Progress counts from 0 and the report from 1: the first step, at progress 0, is sent as
        // RewardStep 1. Read after the move on, it would be sent as 2.
        earned.EventListsData = EventListsData(
            EventListsData::StringList{{"RewardType", rewardType},
                                       {"FeatureType", dataController.GetActiveTreasureKey()}},
            EventListsData::LongList{{"RewardStep", dataModel.CurrentStepProgress() + 1}},
            EventListsData::DoubleList{});
        signalBus->Fire(earned);
    }
    return true;
}

bool FreeTreasureButtonListener::ClaimTreasureRewards(const ConsumableData& consumableData) {
    if (!_endlessTreasureDataModel || !_endlessTreasureDataController) return false;
    auto& model = *_endlessTreasureDataModel;
    // On refusal the turn and the progress are untouched, so the player can press the button
    // again.
    if (!EndlessTreasureStepGrant::Grant(_playerData.get(), _signalBus.get(),
                                         *_endlessTreasureDataController, model, consumableData,
                                         "Free"))
        return false;
    // Granted: this button claims no more.
    _turn._availableToClaim = false;
    // The turn is already closed at this point, so whatever reacts to the progress change below
    // finds this button unable to claim.
    if (Button()) Button()->SetInteractable(false);
    // The grant and the move on are saved in one group: both change in this turn.
    model.SetCurrentStepProgress(model.CurrentStepProgress() + 1);
    // Comes after the progress change, so the system sees the new step as the current one.
    _endlessTreasureSystemController->AfterEndlessTreasureStepClaimed();
    return true;
}

void RewardedTreasureButtonListener::Construct(
    std::shared_ptr<PlayerData> playerData, std::shared_ptr<di::SignalBus> signalBus,
    std::shared_ptr<EndlessTreasureDataModel> endlessTreasureDataModel,
    std::shared_ptr<FlyTextProvider> animationTextProvider,
    std::shared_ptr<EndlessTreasureDataController> endlessTreasureDataController,
    std::shared_ptr<EndlessTreasureSystemController> endlessTreasureSystemController,
    std::shared_ptr<AudioController> audioController) {
    _playerData = std::move(playerData);
    _signalBus = std::move(signalBus);
    _endlessTreasureDataModel = std::move(endlessTreasureDataModel);
    _animationTextProvider = std::move(animationTextProvider);
    _endlessTreasureDataController = std::move(endlessTreasureDataController);
    _endlessTreasureSystemController = std::move(endlessTreasureSystemController);
    _treasureAudio = std::move(audioController);
    // This class is not an AbstractButtonListener and has to hook up the click itself. The
    // callback captures this, so OnDestroy resets the handle.
    if (claimButton) clicked_ = claimButton->onClick.Subscribe([this] { OnClickListener(); });
}

void RewardedTreasureButtonListener::SetEndlessTreasureStepDataModel(
    const EndlessTreasureStepDataModel& step) {
    _consumableData = step.ConsumableDataRewards;
}

void RewardedTreasureButtonListener::SetOnClickListener(bool availableToClaim,
                                                        std::int32_t position) {
    _turn.Set(availableToClaim, position);
}

void RewardedTreasureButtonListener::OnClickListener() {
    // Checked before the ad as well as after it, so that no one watches an ad for a step that
    // cannot be claimed.
    if (!_turn.CanClaim(_endlessTreasureDataModel.get())) {
        CannotBeCollectedActions();
        return;
    }
    WatchRewarded();
}

void RewardedTreasureButtonListener::CannotBeCollectedActions() {
    EndlessTreasureRefusal::Refuse(_animationTextProvider.get(), animationTextPosition.Get(),
                                   _treasureAudio.get(), lockObjectAnimator.Get(),
                                   lockObjectAnimationParent.Get());
}

void RewardedTreasureButtonListener::WatchRewarded() {
    // Without a controller the click has no effect: no refusal is shown and the turn stays open.
    if (!rewardedButtonController) return;
    // With no ad ready the controller shows its notice and the claim stays open.
    rewardedButtonController->ShowRewarded([this] { OnRewardedSuccess(); },
                                           [this] { OnRewardedFail(); }, REWARDED_AD_TAG);
}

// Time passes between the click and this call, and the chain may have moved on meanwhile. The turn
// is therefore tested again, and a repeated call stops there because the first grant closed it.
void RewardedTreasureButtonListener::OnRewardedSuccess() {
    // A second success for the same step claims nothing.
    if (!_turn.CanClaim(_endlessTreasureDataModel.get()) || !_consumableData ||
        !_endlessTreasureSystemController || !_endlessTreasureDataController)
        return;
    auto& model = *_endlessTreasureDataModel;
    // For a rewarded step the click is reported only once the ad has succeeded, not when the
    // button is pressed.
    _endlessTreasureSystemController->SendPopupClickEvent();
    // If the grant is refused, the step is not marked as watched and the turn stays open, so
    // another try needs another ad.
    if (!EndlessTreasureStepGrant::Grant(_playerData.get(), _signalBus.get(),
                                         *_endlessTreasureDataController, model, *_consumableData,
                                         "Rewarded"))
        return;
    _turn._availableToClaim = false;
    // This only changes what the player can press; the cleared flag above is what blocks a second
    // claim.
    if (claimButton) claimButton->SetInteractable(false);
    // Watched before the move on, so the next rewarded step may start its own wait.
    model.SetCurrentRewardedStepWatched(true);
    // From here the old position no longer matches: a button at position 4 has raised progress
    // from 4 to 5.
    model.SetCurrentStepProgress(model.CurrentStepProgress() + 1);
    // Called once the watched mark and the progress are both in place, so the system does not see
    // a half-changed step.
    _endlessTreasureSystemController->AfterEndlessTreasureStepClaimed();
    // Once per watched ad, after its grant.
    _endlessTreasureSystemController->OnEndlessTreasureRewardedWatched();
}

}  // namespace pev
