/*
 * Handles the clicks of the win streak's buttons: some only open or swap popups, the others claim
 * rewards and then show them flying. A claim reads the reward from the data controller, hands it
 * to the system controller and only then starts the animation, so the grant does not depend on the
 * flight. The step button needs both Construct and Init before it can claim, and its enabled state
 * follows the end of the ladder's opening animation.
 */
#include "live_events/win_streak/buttons/win_streak_button_listeners.h"

#include <utility>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/button.h"
#include "ui/buttons/services/claim_flight_watch.h"

namespace pev {

void WinStreakMapButtonListener::OnClickListener() {
    if (_popupManager) _popupManager->OpenPopup(kPopupName, true);
}

void WinStreakScreenInfoButtonListener::Construct(std::shared_ptr<PopupManager> popupManager) {
    _popupManager = std::move(popupManager);
}

void WinStreakScreenInfoButtonListener::OnClickListener() {
    if (_popupManager) _popupManager->OpenPopupAdditively(kPopupName, true);
}

void WinStreakClaimAllButtonListener::Construct(std::shared_ptr<PopupManager> popupManager) {
    _popupManager = std::move(popupManager);
}

void WinStreakClaimAllButtonListener::OnClickListener() {
    if (auto* button = Button()) button->SetInteractable(false);
    if (_popupManager) _popupManager->CloseThenOpenPopup(kClosePopupName, kOpenPopupName);
}

void WinStreakStepClaimButtonListener::Construct(
    std::shared_ptr<InOutControllerReferences> inOutControllerReferences,
    std::shared_ptr<PopupManager> popupManager, engine::Ref<CoroutineRunner> coroutineRunner,
    std::shared_ptr<WinStreakSystemController> winStreakSystemController) {
    _inOutControllerReferences = std::move(inOutControllerReferences);
    _popupManager = std::move(popupManager);
    _coroutineRunner = std::move(coroutineRunner);
    _winStreakSystemController = std::move(winStreakSystemController);
    // Claimable only once the ladder's opening animation is over.
    if (auto* button = Button()) button->SetInteractable(false);
    // Injection comes after the first enable of a scene object.
    if (isActiveAndEnabled()) ListenToAnimationFinished();
}

// Until this has run, the data controller is null and ClaimRewards returns early. The index must
// name a step of the open ladder, since GetConsumableRewards throws for any other.
void WinStreakStepClaimButtonListener::Init(
    int stepIndex, std::shared_ptr<WinStreakDataController> winStreakDataController,
    std::shared_ptr<WinStreakAudioController> winStreakAudioController) {
    _stepIndex = stepIndex;
    _winStreakDataController = std::move(winStreakDataController);
    _winStreakAudioController = std::move(winStreakAudioController);
}

void WinStreakStepClaimButtonListener::OnEnable() {
    // On an enable that precedes injection this does nothing, and Construct makes the subscription
    // instead.
    ListenToAnimationFinished();
}

void WinStreakStepClaimButtonListener::OnDisable() {
    // The callback captures this button, so the subscription is given up whenever the button is
    // disabled.
    animationFinished_.Reset();
}

void WinStreakStepClaimButtonListener::ListenToAnimationFinished() {
    if (!_winStreakSystemController) return;
    animationFinished_ =
        _winStreakSystemController->OnPopupAnimationFinishedAction.Subscribe([this] {
            if (auto* button = Button()) button->SetInteractable(true);
        });
}

void WinStreakStepClaimButtonListener::OnClickListener() {
    ClaimRewards();
    if (_winStreakAudioController) _winStreakAudioController->PlayWinStreakClaimSound();
}

void WinStreakStepClaimButtonListener::ClaimRewards() {
    if (!_winStreakDataController || !_winStreakSystemController) return;
    // Stops the flight when the ladder closes.
    auto watch = ClaimFlightWatch::Watch(_popupManager.get(), kPopupName, floatInOutController,
                                         _coroutineRunner, _inOutControllerReferences);
    // The getter returns a reference into the ladder, which is rebuilt when a run is set up. The
    // copy keeps the reward intact for the flight after the claim.
    const ConsumableData reward = _winStreakDataController->GetConsumableRewards(_stepIndex).Copy();
    _winStreakSystemController->ClaimReward(_stepIndex, reward);
    if (floatInOutController) {
        engine::Vector3 start = transform()->position();
        // The flight begins slightly above the button: a button at height 2.0 gives a start at
        // 2.5.
        start.y += kStartRaise;
        InOutController<ConsumableData>::EndAction onEnded = watch->Launch();
        floatInOutController->StartInoutSequence(reward, start, onEnded, _inOutControllerReferences,
                                                 "", kLayerOrder);
    }
    for (const auto& particle :
         {claimParticleTop, claimParticleBottom, claimParticleRight, claimParticleLeft})
        if (particle) particle->Play();
    // Also ends the wait for the ladder's opening animation.
    gameObject()->SetActive(false);
}

void WinStreakUnclaimedRewardButtonListener::Construct(
    std::shared_ptr<WinStreakDataController> winStreakDataController,
    std::shared_ptr<WinStreakSystemController> winStreakSystemController,
    std::shared_ptr<InOutControllerReferences> inOutControllerReferences,
    std::shared_ptr<PopupManager> popupManager) {
    _winStreakDataController = std::move(winStreakDataController);
    _winStreakSystemController = std::move(winStreakSystemController);
    _inOutControllerReferences = std::move(inOutControllerReferences);
    _popupManager = std::move(popupManager);
}

void WinStreakUnclaimedRewardButtonListener::OnClickListener() {
    // Hidden before anything else, so the button is already out of reach while the claim runs.
    gameObject()->SetActive(false);
    if (!_winStreakDataController || !_winStreakSystemController) return;
    // Held by value because the grant and the flight both need the same total; summing again after
    // the claim would leave out steps by then marked as claimed.
    const ConsumableData rewards = _winStreakDataController->GetAllUnclaimedRewards();
    _winStreakSystemController->ClaimAllRewards(rewards);
    if (_popupManager) _popupManager->ClosePopup(kPopupName);
    if (_inOutController) {
        // Left empty, so this flight has no end action of its own, unlike the step claim, which
        // takes one from its watch.
        InOutController<ConsumableData>::EndAction onEnded;
        _inOutController->StartInoutSequence(rewards, engine::Vector3{0, 0, 0}, onEnded,
                                             _inOutControllerReferences, "", kLayerOrder);
    }
}

}  // namespace pev
