/*
 * Drives the map button from two progress readings: one captured in _uiBarValues when the button
 * opens, and the temporary one, read afresh on model changes and once won coins land. Construct
 * has to run before OnEnable, which opens the button and subscribes to bank starts and model
 * changes. CheckInOut starts the coin animation, and OnLanded then fills the bar and empties the
 * reward carrier. The click listener and the countdown keep no bank state and ask the shared
 * controller on each call.
 */
#include "live_features/piggy_bank/map/piggy_bank_map_button.h"

#include <algorithm>
#include <utility>

#include "platform/engine/debug.h"
#include "platform/tween/tweens.h"

namespace pev {

namespace {

void ShowPiggyPart(const engine::Ref<engine::GameObject>& object, bool active) {
    if (auto* o = object.Get()) o->SetActive(active);
}

// Maps progress onto a 0 to 1 fill: 30 of 40 gives 0.75, and 50 of 40 is clamped to 1. A last
// value of zero or less returns a full bar before the division is reached.
float PiggyFraction(std::int32_t progress, std::int32_t last) {
    if (last <= 0) return 1.0f;
    return std::clamp(static_cast<float>(progress) / static_cast<float>(last), 0.0f, 1.0f);
}

}  // namespace

void PiggyBankMapButtonController::Construct(
    std::shared_ptr<PiggyBankController> piggyBankController,
    std::shared_ptr<PiggyBankDataModel> piggyBankDataModel,
    di::WithId<"GameWinPiggyBankReward", std::shared_ptr<CoinsCarrier>> piggyBankGameWinRewards) {
    _piggyBankController = std::move(piggyBankController);
    _piggyBankDataModel = std::move(piggyBankDataModel);
    _piggyBankGameWinRewards = std::move(piggyBankGameWinRewards).Get();
}

void PiggyBankMapButtonController::OnEnable() {
    if (!_piggyBankController || !_piggyBankDataModel) {
        engine::Debug::LogError(
            "PiggyBankMapButtonController | No piggy bank injected; the button stays hidden.");
        return;
    }
    CheckAndOpenButton();
    // The Active checks keep a repeated enable from subscribing twice, since both subscriptions
    // are held until OnDestroy.
    if (!started_.Active()) {
        started_ = _piggyBankController->OnPiggyBankStart.Subscribe(
            [this](const std::string&) { CheckAndOpenButton(); });
    }
    if (!changed_.Active()) {
        changed_ = _piggyBankDataModel->OnChanged(PiggyBankDataModel::OnChangeHandler(
            [this](PiggyBankDataModel& updated, const PiggyBankDataModel& old) {
                UpdateUI(updated, old);
            }));
    }
}

// Both handlers capture this, so they have to be dropped before the object goes away.
void PiggyBankMapButtonController::OnDestroy() {
    started_.Reset();
    changed_.Reset();
}

void PiggyBankMapButtonController::CheckAndOpenButton() {
    if (!_piggyBankController->IsPiggyBankActive() || _piggyBankController->IsPiggyBankCompleted())
        return;
    ShowPiggyPart(_buttonParent, true);
    _uiBarValues = _piggyBankController->GetProgressBarValuesWithLimit();
    SetUI();
}

void PiggyBankMapButtonController::SetFill(std::int32_t progress, std::int32_t last) {
    if (auto* bar = _progressBar.Get()) bar->SetFillAmount(PiggyFraction(progress, last));
}

void PiggyBankMapButtonController::SetUI() {
    // The badge follows temporary progress while the bar draws the captured pair. With (20, 50)
    // captured and temporary progress at 50, the badge shows beside a bar at 0.4, and OnLanded
    // fills the rest.
    if (_piggyBankDataModel->CurrentStepTempProgress() >= _uiBarValues.second) {
        ShowPiggyPart(_notifGroup, true);
        if (auto* t = _notifText.Get()) t->SetText("!");
    }
    SetFill(_uiBarValues.first, _uiBarValues.second);
}

// Reads the state again through the controller instead of using the two models passed in. The
// completed case comes first and returns, leaving the fill untouched.
void PiggyBankMapButtonController::UpdateUI(PiggyBankDataModel&, const PiggyBankDataModel&) {
    if (!_piggyBankController) return;
    if (_piggyBankController->IsPiggyBankCompleted()) {
        ShowPiggyPart(_finishedGroup, true);
        ShowPiggyPart(_timerText, false);
        ShowPiggyPart(_notifGroup, false);
        ShowPiggyPart(_claimGroup, false);
        return;
    }
    const auto [collected, last] = _piggyBankController->GetProgressBarTempValuesWithLimit();
    // At (30, 50) the badge and claim look go and the countdown returns. At (50, 50) the badge
    // comes on, but the claim look waits for OnLanded.
    if (collected < last) {
        ShowPiggyPart(_notifGroup, false);
        ShowPiggyPart(_claimGroup, false);
        ShowPiggyPart(_timerText, true);
    } else {
        ShowPiggyPart(_notifGroup, true);
        if (auto* t = _notifText.Get()) t->SetText("!");
    }
    SetFill(collected, last);
}

bool PiggyBankMapButtonController::CheckInOut(std::function<void()> inoutFinished) {
    // On false no animation starts and inoutFinished is not called.
    if (!_piggyBankGameWinRewards || _piggyBankGameWinRewards->Data < 1) return false;
    PlayInOutThen([this, inoutFinished = std::move(inoutFinished)]() mutable {
        OnLanded(std::move(inoutFinished));
    });
    return true;
}

void PiggyBankMapButtonController::OnLanded(std::function<void()> inoutFinished) {
    const std::int32_t collected =
        _piggyBankDataModel ? _piggyBankDataModel->CurrentStepTempProgress() : 0;
    const std::int32_t last = _uiBarValues.second;
    FillBarTo(_progressBar.Get(), PiggyFraction(collected, last), kFillDuration,
              std::move(inoutFinished));
    if (last <= collected) {
        ShowPiggyPart(_claimGroup, true);
        ShowPiggyPart(_timerText, false);
    }
    // With the carrier at zero the next CheckInOut returns false, so the same coins do not jump in
    // twice.
    _piggyBankGameWinRewards->SetData(0);
}

void PiggyBankMapButtonListener::Construct(std::shared_ptr<PiggyBankController> piggyBankController,
                                           std::shared_ptr<PopupManager> popupManager) {
    _piggyBankController = std::move(piggyBankController);
    _popupManager = std::move(popupManager);
}

void PiggyBankMapButtonListener::OnClickListener() {
    if (!_piggyBankController || !_popupManager) return;
    _popupManager->OpenPopup(_piggyBankController->GetMapButtonPopup(), true);
}

void PiggyBankTimer::Construct(std::shared_ptr<PiggyBankController> piggyBankController,
                               di::Optional<di::SignalBus> signalBus) {
    _piggyBankController = std::move(piggyBankController);
    ListenForPause(std::move(signalBus).Get());
}

std::optional<std::int64_t> PiggyBankTimer::ReadRemainingTime() const {
    // An empty result means there is no controller to ask, which differs from a bank with zero
    // time left.
    if (!_piggyBankController) return std::nullopt;
    return _piggyBankController->RemainingTime();
}

}  // namespace pev
