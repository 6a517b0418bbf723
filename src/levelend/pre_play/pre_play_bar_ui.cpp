/*
 * Runs the rewarded-ad offer as a countdown that closes its own popup. Enabling the bar starts a
 * timed close on the shared coroutine runner, while Update drains the progress bar; a tap with an
 * ad ready cancels the timed close. The watch button reports the ad's outcome to the placement,
 * and the bar listens to the placement's claim events, which lead to the slot animation or
 * straight to closing. These paths meet in CloseBar, which asks the popup manager to close the
 * popup by name.
 */
#include "levelend/pre_play/pre_play_bar_ui.h"

#include <utility>

#include "platform/di/container.h"
#include "platform/engine/debug.h"
#include "platform/engine/time.h"

namespace pev {
namespace {

// How one reward is presented. SlotResult matches the name exactly, and the trigger cannot be
// built from it: "LinedBomb" sets SlotTriggerWin_Rocket and plays prePlayAdsLinedBomb.
struct SlotRow {
    const char* reward;
    const char* trigger;
    const char* sound;
};

constexpr SlotRow kSlotRows[] = {
    {"NodeBomb", "SlotTriggerWin_Disco", "prePlayAdsNodeBomb"},
    {"LinedBomb", "SlotTriggerWin_Rocket", "prePlayAdsLinedBomb"},
    {"Bomb", "SlotTriggerWin_Bomb", "prePlayAdsBomb"},
};

}  // namespace

void PrePlayBarUI::Construct(std::shared_ptr<pev::PopupManager> popupManager,
                             std::shared_ptr<di::IInstantiator> instantiator,
                             std::shared_ptr<ILevelDataProviderVared3A> levelDataProvider,
                             std::shared_ptr<HardLevelPrePlayAdsVariant> prePlayAdsVariant,
                             std::shared_ptr<IPrePlayRewardedPlacement> rewardedAdPrePlay,
                             std::shared_ptr<AudioController> audioController,
                             engine::Ref<CoroutineRunner> coroutineRunner,
                             std::shared_ptr<IAdsController> adsController) {
    _popupManager = std::move(popupManager);
    _instantiator = std::move(instantiator);
    _levelDataProvider = std::move(levelDataProvider);
    _prePlayAdsVariant = std::move(prePlayAdsVariant);
    _rewardedAdPrePlay = std::move(rewardedAdPrePlay);
    _audioController = std::move(audioController);
    _coroutineRunner = std::move(coroutineRunner);
    _adsController = std::move(adsController);
    // Read once: the bar does not follow a later ad load.
    adLoaded = _adsController && _adsController->IsRewardedAdReady("");
    if (progressBar) {
        progressBar->SetMaxValue(waitDuration);
        progressBar->SetValue(waitDuration);
    }
}

void PrePlayBarUI::OnEnable() {
    CloseCor();
    // Dropped before subscribing, so that enabling the bar again does not make one tap or one
    // claim run its handler twice.
    _subscriptions.Clear();
    if (watchAdButton)
        _subscriptions += watchAdButton->onClick.Subscribe([this] { WatchAdListener(); });
    if (_rewardedAdPrePlay) {
        _subscriptions +=
            _rewardedAdPrePlay->OnRewardClaim().Subscribe([this] { OnSuccessClaim(); });
        _subscriptions +=
            _rewardedAdPrePlay->OnRewardFailedToClaim().Subscribe([this] { OnFailedToClaim(); });
    }
    if (progressBar) {
        elapsedTime = 0.0f;
        progressBar->SetValue(waitDuration);
    }
}

void PrePlayBarUI::OnDisable() {
    _subscriptions.Clear();
    StopWaitingSound();
}

void PrePlayBarUI::Update() {
    if (progressBar && elapsedTime < waitDuration) {
        elapsedTime += engine::Time::deltaTime();
        // The slider shows the time left, not the time spent: with a wait of 5 seconds and 2
        // elapsed it stands at 3.
        progressBar->SetValue(waitDuration - elapsedTime);
    }
    // The last frame can overshoot (5 - 5.01 = -0.01), hence <= and not an exact test for zero.
    if (!adLoaded && progressBar && progressBar->value() <= 0.0f) CloseBar();
}

void PrePlayBarUI::CloseCor() {
    if (!_coroutineRunner) return;
    _closeRoutine = _coroutineRunner->TryStartCoroutine(Close());
}

engine::Routine PrePlayBarUI::Close() {
    // Runs on the shared runner; the bar may be gone when the wait ends.
    engine::Ref<PrePlayBarUI> self(this);
    if (_audioController) _audioController->PlayLoopedSound(kSoundBank, kWaitingSound);
    // Renamed before the wait, so a close that comes during it, from Update or a failed claim,
    // already uses the resulting name.
    if (_prePlayAdsVariant) _popupName = _prePlayAdsVariant->SetLevelString(_popupName);
    co_yield engine::WaitForSeconds(waitDuration);
    if (!self) co_return;
    StopWaitingSound();
    CloseBar();
}

void PrePlayBarUI::WatchAdListener() {
    // Only a tap that can show an ad holds the bar open: a refused show leaves the countdown
    // running, so the level start never waits for ever.
    if (!_adsController || !_adsController->IsRewardedAdReady("")) return;
    // Only the timed close is stopped. The looped waiting sound plays on until SlotResult, a
    // failed claim or OnDisable ends it.
    if (_closeRoutine && _coroutineRunner) _coroutineRunner->StopCoroutine(_closeRoutine);
    _closeRoutine = {};
}

void PrePlayBarUI::OnSuccessClaim() {
    if (_coroutineRunner) _coroutineRunner->TryStartCoroutine(PrePlayResultAnimation());
}

void PrePlayBarUI::OnFailedToClaim() {
    StopWaitingSound();
    CloseBar();
}

engine::Routine PrePlayBarUI::PrePlayResultAnimation() {
    // This routine also runs on the shared runner, so the ref is tested after each wait, before a
    // member is touched.
    engine::Ref<PrePlayBarUI> self(this);
    _slotReward = _rewardedAdPrePlay ? _rewardedAdPrePlay->prePlayAdsRewardName() : std::string();
    if (_slotReward.empty()) {
        engine::Debug::LogError(kEmptyReward, this);
        CloseBar();
        co_return;
    }
    // Reads the state the animator is in at the moment of the call, so it is called afresh for
    // each of the two waits: first for the running clip, then for the winning one. Without an
    // animator the length is 0.
    auto clipLength = [this] {
        return slotRewardAnimationSystem
                   ? slotRewardAnimationSystem->GetCurrentAnimatorStateInfo(0).length
                   : 0.0f;
    };
    co_yield engine::WaitForSeconds(clipLength());
    if (!self) co_return;
    SlotResult(_slotReward);
    // Setting a trigger does not switch the animator's state at once; waiting for the end of the
    // frame lets it react before the length is read again.
    co_yield engine::WaitForEndOfFrame();
    if (!self) co_return;
    co_yield engine::WaitForSeconds(clipLength());
    if (!self) co_return;
    CloseBar();
}

void PrePlayBarUI::SlotResult(const std::string& inputForSlot) {
    // Stopped before the lookup, so the waiting sound ends even when the name matches no row.
    StopWaitingSound();
    for (const auto& row : kSlotRows) {
        if (inputForSlot != row.reward) continue;
        if (slotRewardAnimationSystem) slotRewardAnimationSystem->SetTrigger(row.trigger);
        if (_audioController) _audioController->PlayOneShot(kSoundBank, row.sound);
        return;
    }
}

void PrePlayBarUI::InstantiateMissionObjects() {
    if (!missionObjectPrefab || !_instantiator || !_levelDataProvider) return;
    const int missions = _levelDataProvider->GetMissionsCount();
    // Copies are added without clearing earlier ones: with 3 missions, a second call leaves 6
    // objects under the parent.
    for (int i = 0; i < missions; ++i)
        _instantiator->InstantiatePrefab(*missionObjectPrefab, missionsInstantiateParent.Get());
}

void PrePlayBarUI::CloseBar() {
    // One request per close: the run-out countdown asks every frame, and the bar stays for
    // the frames of its pop-out. A refused request (another popup on top) is asked again.
    if (!_popupManager || !_closing.IsDone()) return;
    _closing = _popupManager->ClosePopup(_popupName);
}

void PrePlayBarUI::StopWaitingSound() {
    if (_audioController) _audioController->StopLoopedSound(kSoundBank, kWaitingSound);
}

void RewardedAdPrePlayButton::OnEnable() {
    // Releases the previous click first, which also leaves the button unsubscribed when it has no
    // controller.
    click_.Reset();
    if (!rewardedButtonController) return;
    if (engine::Button* button = rewardedButtonController->Button())
        click_ = button->onClick.Subscribe([this] { ShowRewarded(); });
}

void RewardedAdPrePlayButton::ShowRewarded() {
    if (!rewardedButtonController) return;
    // The ad's outcome can arrive after the button is destroyed, so the callbacks capture a ref
    // they can test instead of a bare this.
    engine::Ref<RewardedAdPrePlayButton> self(this);
    rewardedButtonController->ShowRewarded(
        [self] {
            if (self) self->OnRewardedSuccess();
        },
        [self] {
            if (self) self->OnRewardedFail();
        },
        kTag);
}

void RewardedAdPrePlayButton::OnRewardedSuccess() {
    // The placement hears of the outcome before the button hides; hiding then drops the click
    // subscription through OnDisable.
    if (_placement) _placement->OnRewardedSuccess();
    gameObject()->SetActive(false);
}

void RewardedAdPrePlayButton::OnRewardedFail() {
    if (_placement) _placement->OnRewardedFail();
    gameObject()->SetActive(false);
}

}  // namespace pev
