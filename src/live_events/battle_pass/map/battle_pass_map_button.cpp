/*
 * Drives the battle pass button on the map, the click on it and its countdown. Enabling the button
 * stores the bar values from before the keys of the last win in _uiBarValues. CheckInOut then
 * plays the fly-in, and OnLanded adds the carried keys to that stored pair and fills the bar.
 * Injection has to come before enabling, because OnEnable gives up without the controller and the
 * model.
 */
#include "live_events/battle_pass/map/battle_pass_map_button.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "foundation/date/timer_formatter.h"
#include "foundation/lifecycle/signal_application_pause.h"
#include "foundation/localization/get_translation_from_localized_texts.h"
#include "platform/engine/debug.h"
#include "platform/tween/tweens.h"

namespace pev {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (auto* o = object.Get()) o->SetActive(active);
}

}  // namespace

// ---- Button ----

void BattlePassMapButtonController::Construct(
    std::shared_ptr<BattlePassController> battlePassController,
    std::shared_ptr<BattlePassDataModel> battlePassDataModel,
    di::WithId<"GameWinBattlePassReward", std::shared_ptr<KeysCarrier>> battlePassGameWinRewards,
    di::Optional<AudioController> audioController) {
    _battlePassController = std::move(battlePassController);
    _battlePassDataModel = std::move(battlePassDataModel);
    _battlePassGameWinRewards = std::move(battlePassGameWinRewards).Get();
    // Audio is optional: CheckInOut tests the pointer and plays the fly-in silently without it.
    _audioController = std::move(audioController).Get();
}

void BattlePassMapButtonController::OnEnable() {
    if (!_battlePassController || !_battlePassDataModel) {
        engine::Debug::LogError(
            "BattlePassMapButtonController | No battle pass injected; the button stays as it is.");
        return;
    }
    CheckAndOpenButton();
    // This subscription outlives OnDisable, so a pass that starts while the component is disabled
    // still shows the button. The check keeps one subscription across repeated enables.
    if (!started_.Active()) {
        started_ =
            _battlePassController->OnBattlePassStart().Subscribe([this] { CheckAndOpenButton(); });
    }
    finished_ = _battlePassController->OnBattlePassFinish().Subscribe([this] { CloseButton(); });
    // The model has two OnChanged overloads, so naming the handler type selects the one that
    // passes the new and the old model.
    changed_ = _battlePassDataModel->OnChanged(BattlePassDataModel::OnChangeHandler(
        [this](BattlePassDataModel& updated, const BattlePassDataModel& old) {
            UpdateUI(updated, old);
        }));
    // The carried keys are taken off so the bar starts where it stood before the win: with 12
    // shown keys and 4 carried, the bar is read for 8. The floor of 0 covers a carrier holding
    // more than the model's count.
    const std::int32_t carried = _battlePassGameWinRewards ? _battlePassGameWinRewards->Data : 0;
    _uiBarValues = _battlePassController->GetProgressBarValues(
        std::max<std::int32_t>(0, _battlePassDataModel->TempKeyCount() - carried));
    SetUI();
}

// Data changes go unheard while disabled; the next OnEnable reads the count and the badge afresh.
void BattlePassMapButtonController::OnDisable() {
    finished_.Reset();
    changed_.Reset();
}

void BattlePassMapButtonController::OnDestroy() {
    started_.Reset();
}

// Only ever shows the button; when the conditions fail, it leaves the current state alone.
void BattlePassMapButtonController::CheckAndOpenButton() {
    if (!_battlePassController || !_battlePassDataModel) return;
    if ((_battlePassController->IsBattlePassActive() ||
         _battlePassController->IsBattlePassFinished()) &&
        !_battlePassDataModel->SeeFinishedPopup())
        SetActive(_buttonParent, true);
}

void BattlePassMapButtonController::CloseButton() {
    SetActive(_buttonParent, false);
}

float BattlePassMapButtonController::Fraction(std::int32_t progress, std::int32_t target) const {
    // A step that needs no key counts as full.
    if (target <= 0) return 1.0f;
    // The casts keep the division from truncating: 3 of 5 keys gives 0.6, not 0.
    return static_cast<float>(progress) / static_cast<float>(target);
}

void BattlePassMapButtonController::SetFill(float fraction) {
    if (auto* bar = _progressBar.Get()) bar->SetFillAmount(std::clamp(fraction, 0.0f, 1.0f));
}

void BattlePassMapButtonController::SetUI() {
    SetActive(_claimText, false);
    SetActive(_timerText, true);
    const int unclaimed = _battlePassController->UnclaimedRewardCount();
    if (unclaimed > 0) {
        SetActive(_notifGroup, true);
        if (auto* t = _notifCountText.Get()) t->SetText(std::to_string(unclaimed));
    }
    SetFill(Fraction(_uiBarValues.first, _uiBarValues.second));
}

void BattlePassMapButtonController::UpdateUI(BattlePassDataModel& updatedData,
                                             const BattlePassDataModel&) {
    if (!_battlePassController) return;
    const int unclaimed = _battlePassController->UnclaimedRewardCount();
    SetActive(_notifGroup, unclaimed >= 1);
    if (unclaimed >= 1) {
        if (auto* t = _notifCountText.Get()) t->SetText(std::to_string(unclaimed));
    }
    SetActive(_claimGroup, false);
    SetActive(_claimText, false);
    SetActive(_timerText, true);
    // Uses the full current count, carried keys included, and leaves _uiBarValues untouched, since
    // OnLanded still builds on the values stored at enabling.
    const auto [progress, target] =
        _battlePassController->GetProgressBarValues(updatedData.TempKeyCount());
    SetFill(Fraction(progress, target));
}

// Returns false when no keys are carried, and inoutFinished is then never called, so the caller
// has to go on by itself. On true, the callback travels through OnLanded to the bar fill.
bool BattlePassMapButtonController::CheckInOut(std::function<void()> inoutFinished) {
    if (!_battlePassGameWinRewards || _battlePassGameWinRewards->Data < 1) return false;
    if (_audioController) _audioController->PlayOneShot(kSoundBank, kBarLoadSound);
    // The lambda is mutable because it moves the callback out of its capture, so it is good for
    // one run.
    PlayInOutThen([this, inoutFinished = std::move(inoutFinished)]() mutable {
        OnLanded(std::move(inoutFinished));
    });
    return true;
}

void BattlePassMapButtonController::OnLanded(std::function<void()> inoutFinished) {
    const std::int32_t carried = _battlePassGameWinRewards ? _battlePassGameWinRewards->Data : 0;
    // With stored values 3 of 5 and 4 carried keys this gives 7/5 = 1.4, which passes the test for
    // the claim look below. A target of 0 gives 1 and passes too.
    const float to = Fraction(_uiBarValues.first + carried, _uiBarValues.second);
    FillBarTo(_progressBar.Get(), to, kBarDuration, std::move(inoutFinished));
    if (to >= 1.0f) {
        SetActive(_claimGroup, true);
        SetActive(_claimText, true);
        SetActive(_timerText, false);
    }
    // Reset comes last, after the carried count has gone into the fill target.
    if (_battlePassGameWinRewards) _battlePassGameWinRewards->ResetData();
}

// ---- Listener ----

void BattlePassMapButtonListener::Construct(
    std::shared_ptr<BattlePassController> battlePassController,
    std::shared_ptr<PopupManager> popupManager) {
    _battlePassController = std::move(battlePassController);
    _popupManager = std::move(popupManager);
}

void BattlePassMapButtonListener::OnClickListener() {
    if (!_battlePassController || !_popupManager) return;
    // The popup is chosen at click time, so it follows the controller's state at that moment.
    _popupManager->OpenPopup(_battlePassController->GetMapButtonPopup(), true);
}

// ---- Timer ----

void BattlePassTimer::Construct(std::shared_ptr<BattlePassController> battlePassController,
                                di::Optional<di::SignalBus> signalBus) {
    _battlePassController = std::move(battlePassController);
    ListenForPause(std::move(signalBus).Get());
}

std::optional<std::int64_t> BattlePassTimer::ReadRemainingTime() const {
    // No value, rather than 0, keeps a missing controller distinct from a pass whose time has run
    // out.
    if (!_battlePassController) return std::nullopt;
    return _battlePassController->RemainingTime();
}

}  // namespace pev
