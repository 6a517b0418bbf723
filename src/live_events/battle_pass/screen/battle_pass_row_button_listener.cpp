/*
 * Turns a tap into a grant and then a flight. SetButton has to store the row and the free or paid
 * side before a tap, since those two values pick the reward the controller is asked for. The
 * button gives way to the tick only on a true result, and the flight is then tied to a
 * ClaimFlightWatch that the button itself holds weakly.
 */
#include "live_events/battle_pass/screen/battle_pass_row_button_listener.h"

#include <utility>

#include "live_events/battle_pass/controller/battle_pass_controller.h"
#include "live_events/battle_pass/controller/battle_pass_popup_names.h"
#include "live_events/battle_pass/screen/battle_pass_row.h"
#include "live_events/battle_pass/screen/battle_pass_screen_texts.h"
#include "platform/tween/transform_tweens.h"
#include "startup/signals/feature_signals.h"
#include "ui/audio/audio_controller.h"
#include "ui/popup/popup.h"
#include "ui/popup/popup_manager.h"

namespace pev {

void BattlePassRowButtonListener::Construct(
    std::shared_ptr<BattlePassController> battlePassController,
    std::shared_ptr<InOutControllerReferences> inOutControllerReferences,
    std::shared_ptr<di::SignalBus> signalBus, std::shared_ptr<PopupManager> popupManager,
    engine::Ref<CoroutineRunner> coroutineRunner) {
    _battlePassController = std::move(battlePassController);
    _inOutControllerReferences = std::move(inOutControllerReferences);
    _signalBus = std::move(signalBus);
    _popupManager = std::move(popupManager);
    _coroutineRunner = std::move(coroutineRunner);
}

void BattlePassRowButtonListener::SetButton(int rowIndex, bool paidReward) {
    _rowIndex = rowIndex;
    _paidReward = paidReward;
}

void BattlePassRowButtonListener::SetOwner(BattlePassRow* row) {
    // Without an owner a claim still flies; only the sharing of the display copy is skipped.
    _owner = engine::Ref<BattlePassRow>(row);
}

void BattlePassRowButtonListener::OnClickListener() {
    // Fires before the grant is tried, so the tutorial hears of the tap even when the controller
    // then refuses the reward.
    if (_isForTutorial && _signalBus)
        _signalBus->Fire(IBattlePassTutorialEvent::BattlePassTutorialOnClaim{});
    if (!_battlePassController) return;
    const bool granted = _battlePassController->GiveReward(_rowIndex, _paidReward, false);
    if (granted) {
        tween::Scale(transform(), 0.0f, kClaimScaleDuration);
        gameObject()->SetActive(false);
        if (_tickObject) {
            _tickObject->SetActive(true);
            tween::Scale(_tickObject->transform(), 1.0f, kClaimScaleDuration);
        }
    }
    // Stands outside the grant check, so the sound does not depend on the result.
    if (_audioController)
        _audioController->PlayOneShot(BattlePassScreenTexts::kSoundBank,
                                      BattlePassScreenTexts::kClaimSound);
    // The reward is already granted here, so a cell with no flight controller loses only the
    // visual.
    if (!granted || !_floatInOutController) return;
    // The flight gets a copy of its own, and the sharing below takes a further one, so neither
    // works on the controller's step data.
    const ConsumableData reward =
        _battlePassController->GetStepReward(_rowIndex, _paidReward).Copy();
    // Stops the flight when the screen closes.
    auto watch = ClaimFlightWatch::Watch(_popupManager.get(), BattlePassPopupNames::MainPopup,
                                         _floatInOutController, _coroutineRunner,
                                         _inOutControllerReferences);
    // The cell's own flights (popover claims) go on and share the display copy.
    if (auto* owner = _owner.Get())
        watch->ShareDisplayCopyWith(owner->_floatInOutController, reward.Copy());
    // Stored in a weak pointer: the button can reach the watch but does not keep it alive.
    watch_ = watch;
    // Launch comes before the sequence because its result is the end action the sequence is
    // started with.
    InOutController<ConsumableData>::EndAction onEnded = watch->Launch();
    _floatInOutController->StartInoutSequence(reward, transform()->position(), onEnded,
                                              _inOutControllerReferences, "", kFlightLayerOrder);
}

// Does nothing when no claim has launched a flight or the watch has already gone, as the lock then
// yields null.
void BattlePassRowButtonListener::KillInoutSequence(Popup* popup) {
    if (auto watch = watch_.lock()) watch->OnPopupClosed(popup);
}

}  // namespace pev
