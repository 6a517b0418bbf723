/*
 * Runs the battle pass step of the map: waits for the fly-in on the map button, opens the popup
 * the controller picked and ends when it closes. HasAction caches the name and popup that
 * StartTaskAsync then commits and opens. Both waits use CompletionSource, which is replaced in
 * between because the fly-in has already completed it.
 */
#include "live_events/battle_pass/battle_pass_sequence_controller_new.h"

#include <utility>

#include "live_events/battle_pass/controller/battle_pass_popup_names.h"

namespace pev {

BattlePassSequenceControllerNew::BattlePassSequenceControllerNew(
    std::shared_ptr<BattlePassController> battlePassController,
    std::shared_ptr<PopupManager> popupManager, engine::Ref<MapButton> mapButton)
    : FeaturesWithFlyerSequenceElement(std::move(popupManager), std::move(mapButton)),
      _battlePassController(std::move(battlePassController)) {}

bool BattlePassSequenceControllerNew::HasAction() {
    if (!_battlePassController) return false;
    const std::optional<std::string> name = _battlePassController->GetSequencePopup();
    if (!name) return false;
    _sequencePopupName = *name;
    if (_popupManager) _sequencePopup = _popupManager->GetPopupWithGiveName(*name);
    return true;
}

tasks::FrameTask<> BattlePassSequenceControllerNew::WaitForCompletion() {
    // A source that is already completed, as after a fly-in that ended early, needs no wait.
    if (CompletionSource.Status() != tasks::FrameTaskStatus::Pending) co_return;
    co_await CompletionSource.Task();
}

tasks::FrameTask<> BattlePassSequenceControllerNew::StartTaskAsync(tasks::CancellationToken) {
    if (!isPopupOpened && FeatureMapButton) {
        // A fly-in not waited for still ends this element when its bar has filled.
        auto completion = CompletionSource;
        const bool flying =
            FeatureMapButton->CheckInOut([completion]() mutable { completion.TrySetResult(); });
        if (flying && HasAction()) {
            co_await WaitForCompletion();
            // Dispose completes the source too, so waking up does not prove that the bar has
            // filled.
            if (disposed_) co_return;
            CompletionSource = tasks::FrameTaskCompletionSource<>();
        }
    }
    // Leaving here commits nothing, so the controller can offer the same popup again.
    if (disposed_ || !_sequencePopup || !_popupManager) co_return;

    allClosed_ = _popupManager->AllPopupClosed().Subscribe([this] { AllPopupClosed(); });
    // Committed before opening, so that the popup meets the new state, such as a pass just started
    // for StartPopup.
    if (_battlePassController) _battlePassController->CommitSequencePopup(_sequencePopupName);
    _popupManager->OpenPopup(_sequencePopup,
                             _sequencePopupName != BattlePassPopupNames::BonusBankClaimScreen);
    popupClosed_ = _popupManager->PopupClosed().Subscribe([this](Popup* p) { OpPopupClosed(p); });
    co_await WaitForCompletion();
}

void BattlePassSequenceControllerNew::OpPopupClosed(Popup* popup) {
    // Other popups that close report here as well and must not end the step.
    if (!popup || popup != _sequencePopup) return;
    popupClosed_.Reset();
    CompletionSource.TrySetResult();
}

void BattlePassSequenceControllerNew::AllPopupClosed() {
    CompletionSource.TrySetResult();
    popupClosed_.Reset();
    allClosed_.Reset();
}

void BattlePassSequenceControllerNew::Dispose() {
    // Set before the source is completed, because the waiting StartTaskAsync checks it on
    // resuming.
    disposed_ = true;
    popupClosed_.Reset();
    allClosed_.Reset();
    FeaturesWithFlyerSequenceElement::Dispose();
    // A run cancelled with the scene (a level started during the fly-in) would wait for ever
    // and keep its routine alive: end it here, opening nothing.
    CompletionSource.TrySetResult();
}

}  // namespace pev
