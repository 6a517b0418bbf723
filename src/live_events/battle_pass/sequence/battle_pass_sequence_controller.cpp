/*
 * Runs one link of a popup chain: it asks the controller for a popup name, opens that popup and
 * reports completion when it closes or when all popups have closed. Without a name, a manager or a
 * matching popup it reports no action straight away. Both close events end in Complete, which lets
 * just one report through per start.
 */
#include "live_events/battle_pass/sequence/battle_pass_sequence_controller.h"

#include <optional>
#include <utility>

#include "live_events/battle_pass/controller/battle_pass_popup_names.h"

namespace pev {

void BattlePassSequenceController::Construct(
    std::shared_ptr<BattlePassController> battlePassController,
    std::shared_ptr<PopupManager> popupManager) {
    _battlePassController = std::move(battlePassController);
    _popupManager = std::move(popupManager);
}

void BattlePassSequenceController::StartElementSequence() {
    const std::optional<std::string> name =
        _battlePassController ? _battlePassController->GetSequencePopup() : std::nullopt;
    Popup* popup = name && _popupManager ? _popupManager->GetPopupWithGiveName(*name) : nullptr;
    if (!popup) {
        OnSequenceElementNoAction();
        return;
    }
    _reported = false;
    _sequencePopup = popup;
    // This listens before the popup opens, so an all-closed event raised during OpenPopup already
    // completes the element.
    allClosed_ = _popupManager->AllPopupClosed().Subscribe([this] { AllPopupClosed(); });
    _battlePassController->CommitSequencePopup(*name);
    _popupManager->OpenPopup(popup, *name != BattlePassPopupNames::BonusBankClaimScreen);
    popupClosed_ = _popupManager->PopupClosed().Subscribe([this](Popup* p) { OpPopupClosed(p); });
}

void BattlePassSequenceController::OpPopupClosed(Popup* popup) {
    // Other popups may close meanwhile; comparing pointers lets only the one opened here count.
    if (popup && popup == _sequencePopup) Complete();
}

void BattlePassSequenceController::AllPopupClosed() {
    Complete();
}

void BattlePassSequenceController::Complete() {
    popupClosed_.Reset();
    allClosed_.Reset();
    if (_reported) return;
    // Set before reporting, so a close event raised from within the report finds the work done.
    _reported = true;
    OnSequenceElementCompleted();
}

void BattlePassSequenceController::OnDestroy() {
    popupClosed_.Reset();
    allClosed_.Reset();
}

}  // namespace pev
