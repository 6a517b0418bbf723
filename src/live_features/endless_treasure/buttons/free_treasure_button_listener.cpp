/*
 * Turns a tap on a free or rewarded treasure step into a granted reward and one step of progress
 * along the chain. Both buttons first ask the claim turn whether their step is still current, and
 * answer with a floating text and a lock wobble when it is not. A free claim grants at once, while
 * a rewarded one waits for the ad's success callback and checks the turn again there. Either way
 * the grant comes first, then the shared data model moves on, then the system controller tells its
 * listeners.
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
    if (provider) provider->InstantiateAnimationText(position, key, kScaleUp, kScaleDown, kScale);
}

// A null `lockParent` counts as on show, so the sound and the wobble still run without one.
void EndlessTreasureRefusal::ShakeLock(AudioController* audio, engine::Animator* lock,
                                       const engine::GameObject* lockParent) {
    // A lock that is not on show does not wobble.
    if (lockParent && !lockParent->activeInHierarchy()) return;
    if (audio) audio->PlayOneShot(kSoundBank, kLockSound);
    if (lock) lock->SetTrigger(kLockTrigger);
}

void EndlessTreasureRefusal::Refuse(FlyTextProvider* provider, engine::Transform* position,
                                    AudioController* audio, engine::Animator* lock,
                                    const engine::GameObject* lockParent) {
    ShowText(provider, position, CAN_NOT_COLLECT);
    ShakeLock(audio, lock, lockParent);
}

// The position check stops a button whose flag is still set after the chain has moved: handed
// position 3, it claims at progress 3 but not at 4.
bool EndlessTreasureClaimTurn::CanClaim(const EndlessTreasureDataModel* model) const {
    return _availableToClaim && model && _position == model->CurrentStepProgress();
}

void FreeTreasureButtonListener::OnClickListener() {
    if (!CanClaim()) {
        CannotBeCollectedActions();
        return;
    }
    ClaimRewards();
}

void FreeTreasureButtonListener::ClaimRewards() {
    // GrantStep dereferences the reward, the data model and the data controller without checks of
    // its own, so this must pass first.
    if (!HasClaimServices()) return;
    _endlessTreasureSystemController->SendPopupClickEvent();
    // Has to run before the progress changes, because the grant reports the step from the current
    // progress: at progress 4 it reports RewardStep 5, and only then does the progress become 5.
    if (!GrantStep("Free", Button())) return;
    // The grant and the move on are saved in one group: both change in this turn.
    auto& model = *_endlessTreasureDataModel;
    model.SetCurrentStepProgress(model.CurrentStepProgress() + 1);
    _endlessTreasureSystemController->AfterEndlessTreasureStepClaimed();
}

bool EndlessTreasureStepGrant::Grant(PlayerData* playerData, di::SignalBus* signalBus,
                                     const EndlessTreasureDataController& dataController,
                                     const EndlessTreasureDataModel& dataModel,
                                     const ConsumableData& consumableData, const char* rewardType) {
    if (!playerData) return false;
    // A refused commit leaves before the signal, so no earning is reported for a reward the player
    // did not get.
    if (!Transaction<ConsumableData>(playerData->ConsumableData()).AddThenCommit(consumableData))
        return false;
    // Without a signal bus only the report is lost; the grant still counts as made.
    if (signalBus) {
        IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency earned;
        earned.Source = kSource;
        earned.ConsumableData = consumableData.Copy();
        earned.EventListsData = EventListsData(
            EventListsData::StringList{{"RewardType", rewardType},
                                       {"FeatureType", dataController.GetActiveTreasureKey()}},
            EventListsData::LongList{{"RewardStep", dataModel.CurrentStepProgress() + 1}},
            EventListsData::DoubleList{});
        signalBus->Fire(earned);
    }
    return true;
}

void RewardedTreasureButtonListener::OnServicesTaken() {
    // The handler captures `this`, so the subscription is kept in `clicked_` and dropped in
    // OnDestroy.
    if (claimButton) clicked_ = claimButton->onClick.Subscribe([this] { OnClickListener(); });
}

void RewardedTreasureButtonListener::OnClickListener() {
    if (!CanClaim()) {
        CannotBeCollectedActions();
        return;
    }
    WatchRewarded();
}

void RewardedTreasureButtonListener::WatchRewarded() {
    if (!rewardedButtonController) return;
    // With no ad ready the controller shows its notice and the claim stays open.
    rewardedButtonController->ShowRewarded([this] { OnRewardedSuccess(); },
                                           [this] { OnRewardedFail(); }, REWARDED_AD_TAG);
}

void RewardedTreasureButtonListener::OnRewardedSuccess() {
    // A second success for the same step claims nothing.
    if (!CanClaim() || !HasClaimServices()) return;
    _endlessTreasureSystemController->SendPopupClickEvent();
    // Success clears the turn's flag, which is what makes a repeated ad callback fail CanClaim.
    if (!GrantStep("Rewarded", claimButton.Get())) return;
    auto& model = *_endlessTreasureDataModel;
    // Watched before the move on, so the next rewarded step may start its own wait.
    model.SetCurrentRewardedStepWatched(true);
    model.SetCurrentStepProgress(model.CurrentStepProgress() + 1);
    _endlessTreasureSystemController->AfterEndlessTreasureStepClaimed();
    // Once per watched ad, after its grant.
    _endlessTreasureSystemController->OnEndlessTreasureRewardedWatched();
}

}  // namespace pev
