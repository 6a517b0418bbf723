#include "live_events/battle_pass/screen/battle_pass_row_button_listener.h"

#include <utility>

#include "foundation/models/player_data_synchronizer.h"
#include "foundation/player_data/transaction.h"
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
    _owner = engine::Ref<BattlePassRow>(row);
}

void BattlePassRowButtonListener::OnClickListener() {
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
    if (_audioController)
        _audioController->PlayOneShot(BattlePassScreenTexts::kSoundBank,
                                      BattlePassScreenTexts::kClaimSound);
    if (!granted || !_floatInOutController) return;
    auto watch = std::make_shared<FlightWatch>();
    watch->flight = _floatInOutController;
    if (auto* owner = _owner.Get()) watch->cellFlight = owner->_floatInOutController;
    watch->runner = _coroutineRunner;
    watch->references = _inOutControllerReferences;
    watch->reward = _battlePassController->GetStepReward(_rowIndex, _paidReward).Copy();
    watch->flying = true;
    // The watch keeps itself through its handler until the screen closes.
    if (_popupManager)
        watch->popupClosed = _popupManager->PopupClosed().Subscribe(
            [watch](Popup* popup) { watch->OnPopupClosed(popup); });
    watch_ = watch;
    std::weak_ptr<FlightWatch> weak = watch;
    InOutController<ConsumableData>::EndAction onEnded = [weak] {
        if (auto w = weak.lock()) w->flying = false;
    };
    _floatInOutController->StartInoutSequence(watch->reward, transform()->position(), onEnded,
                                              _inOutControllerReferences, "", kFlightLayerOrder);
}

void BattlePassRowButtonListener::KillInoutSequence(Popup* popup) {
    if (auto watch = watch_.lock()) watch->OnPopupClosed(popup);
}

void BattlePassRowButtonListener::FlightWatch::OnPopupClosed(Popup* popup) {
    if (!popup || popup->name() != BattlePassPopupNames::MainPopup) return;
    const bool stopped = flying;
    if (flight) flight->KillSequence(runner.Get());
    flying = false;
    if (stopped) CatchUpDisplayCopy();
    // Ends this watch once the raise is over.
    popupClosed.Reset();
}

void BattlePassRowButtonListener::FlightWatch::CatchUpDisplayCopy() const {
    const auto* refs = references.get();
    if (!refs || !refs->PlayerData || !refs->UIPlayerData) return;
    // A popover claim's flight still in the air adds its share when it lands, so taking the
    // saved amounts now would count it twice; the stopped reward alone is added then (a
    // float flight adds nothing before its end).
    if (cellFlight && cellFlight->FlightRunning()) {
        (void)Transaction<ConsumableData>(refs->UIPlayerData->ConsumableData())
            .AddThenCommit(reward);
        return;
    }
    const PlayerDataSynchronizer synchronizer;
    synchronizer.Synchronize(*refs->UIPlayerData, *refs->PlayerData);
}

}  // namespace pev
