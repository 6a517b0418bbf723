/*
 * Opens the bank popup on behalf of a sequence and holds that sequence until the same popup
 * closes. PiggyBankPopupWait does the opening and listening for both controllers. The newer
 * controller turns the close into a completed task, the older one into a callback on its chain. In
 * both, a popup that fails to open ends the element instead of blocking it.
 */
#include "live_features/piggy_bank/sequence/piggy_bank_sequence_controllers.h"

#include <utility>

#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"

namespace pev {

bool PiggyBankPopupWait::Open(PopupManager& popupManager, const std::string& name,
                              std::function<void()> onClosed) {
    // A new wait replaces the old one, whose callback is dropped without being called.
    Stop();
    Popup* popup = popupManager.GetPopupWithGiveName(name);
    if (popup) popupManager.OpenPopup(popup, true);
    // A missing asset, or one the stack refused, would otherwise hold the sequence for ever.
    if (!popup || !popupManager.IsPopupInStack(popup)) {
        engine::Debug::LogError(Format(kNotOpened, name));
        return false;
    }
    _sequencePopup = popup;
    onClosed_ = std::move(onClosed);
    closed_ = popupManager.PopupClosed().Subscribe([this](Popup* closed) {
        // Another popup closing, such as an information screen shown on top, has a different
        // pointer and leaves the wait running.
        if (!closed || closed != _sequencePopup) return;
        // The callback is moved out first because Stop clears it. It runs last so that it may
        // begin a new wait without Stop wiping that one.
        auto done = std::move(onClosed_);
        Stop();
        if (done) done();
    });
    return true;
}

// Never calls the callback, so whoever stops a wait must release its own sequence. Repeated calls
// are harmless.
void PiggyBankPopupWait::Stop() {
    closed_.Reset();
    _sequencePopup = nullptr;
    onClosed_ = nullptr;
}

PiggyBankSequenceControllerNew::PiggyBankSequenceControllerNew(
    std::shared_ptr<PopupManager> popupManager,
    std::shared_ptr<PiggyBankController> piggyBankController, engine::Ref<MapButton> mapButton)
    : FeaturesWithFlyerSequenceElement(std::move(popupManager), std::move(mapButton)),
      _piggyBankController(std::move(piggyBankController)) {}

const std::optional<std::string>& PiggyBankSequenceControllerNew::Decision() {
    // A separate flag is needed because an empty decision is also a valid, cached answer.
    if (!decided_) {
        decided_ = true;
        decision_ = _piggyBankController ? _piggyBankController->SequenceActions() : std::nullopt;
    }
    return decision_;
}

bool PiggyBankSequenceControllerNew::HasAction() {
    return Decision().has_value();
}

tasks::FrameTask<> PiggyBankSequenceControllerNew::StartTaskAsync(tasks::CancellationToken) {
    if (disposed_) co_return;
    co_await PlayMapButtonInOut([this] { return HasAction(); });
    // Checked again because Dispose may have run while the button animation was suspended.
    if (disposed_) co_return;
    // A copy, not a reference: once the flag is cleared, another HasAction call may overwrite the
    // stored decision.
    const std::optional<std::string> name = Decision();
    // The next run decides again.
    decided_ = false;
    if (!name || !_popupManager) co_return;
    // A fresh source for this run, since one completed earlier would end the wait at once. Its
    // task is taken before the popup opens.
    CompletionSource = tasks::FrameTaskCompletionSource<>();
    auto closed = CompletionSource.Task();
    if (!wait_.Open(*_popupManager, *name, [this] { OpPopupClosed(); })) co_return;
    co_await std::move(closed);
}

void PiggyBankSequenceControllerNew::OpPopupClosed() {
    CompletionSource.TrySetResult();
}

void PiggyBankSequenceControllerNew::Dispose() {
    // The flag goes first so that a resumed run leaves at its next check. Completing the source
    // last releases a run still waiting for the close.
    disposed_ = true;
    wait_.Stop();
    FeaturesWithFlyerSequenceElement::Dispose();
    CompletionSource.TrySetResult();
}

void PiggyBankSequenceController::Construct(
    std::shared_ptr<PiggyBankController> piggyBankController,
    std::shared_ptr<PopupManager> popupManager) {
    _piggyBankController = std::move(piggyBankController);
    _popupManager = std::move(popupManager);
}

void PiggyBankSequenceController::StartElementSequence() {
    const auto name = _piggyBankController ? _piggyBankController->SequenceActions()
                                           : std::optional<std::string>();
    if (!name || !_popupManager) {
        OnSequenceElementNoAction();
        return;
    }
    // A failed open never calls the callback, so the chain has to be answered here.
    if (!wait_.Open(*_popupManager, *name, [this] { OnSequenceElementCompleted(); }))
        OnSequenceElementNoAction();
}

void PiggyBankSequenceController::OnDestroy() {
    // The callback captures this element and must not fire once it is destroyed.
    wait_.Stop();
}

}  // namespace pev
