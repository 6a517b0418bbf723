/*
 * Ties one popup's closing to one callback: Open subscribes, opens the popup and checks that it is
 * on the stack, and the first matching close ends the wait.
 */
#include "sequence/engine/sequence_popup_wait.h"

#include <utility>

#include "platform/engine/debug.h"

namespace pev {

bool SequencePopupWait::Open(PopupManager& popups, const std::string& popupName,
                             const std::string& owner, std::function<void()> onClosed) {
    Release();
    onClosed_ = std::move(onClosed);
    closed_ = popups.PopupClosed().Subscribe([this](Popup* popup) {
        if (popup == nullptr || popup != popup_) return;
        // Taken first: the release drops this very handler.
        auto done = std::move(onClosed_);
        // Released before the callback runs, since the callback may call Open again and a later
        // release would drop that new subscription.
        Release();
        if (done) done();
    });
    popups.OpenPopup(popupName, true);
    popup_ = popups.GetPopupWithGiveName(popupName);
    if (popup_ == nullptr || !popups.IsPopupInStack(popup_)) {
        engine::Debug::LogError(owner + " | " + popupName +
                                " did not open; the sequence goes on without it");
        Release();
        return false;
    }
    return true;
}

void SequencePopupWait::Release() {
    closed_.Reset();
}

}  // namespace pev
