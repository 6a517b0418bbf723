/*
 * Shows the sign-in and sign-out notices as one step of a sequence. HasAction reads the
 * authenticator's two flags, StartTaskAsync clears a flag and hands its popup to ShowAndWait, and
 * that coroutine is suspended until OnPopupClosed, driven by the popup manager's close event,
 * completes CompletionSource. Both notices share one source, one subscription and one popup
 * pointer, so their waits must run one after the other.
 */
#include "backend/ui/login_logout_sequence_controller_new.h"

#include <utility>

#include "platform/engine/debug.h"

namespace pev {

LoginLogoutSequenceControllerNew::LoginLogoutSequenceControllerNew(
    std::shared_ptr<PopupManager> popupManager,
    di::Optional<NakamaAuthenticator> nakamaAuthenticator)
    : _popupManager(std::move(popupManager)), _nakamaAuthenticator(nakamaAuthenticator.Get()) {}

bool LoginLogoutSequenceControllerNew::HasAction() {
    return _nakamaAuthenticator &&
           (_nakamaAuthenticator->OnLoginSequence() || _nakamaAuthenticator->OnLogoutSequence());
}

tasks::FrameTask<> LoginLogoutSequenceControllerNew::StartTaskAsync(tasks::CancellationToken) {
    if (!_popupManager || !HasAction()) co_return;
    // Each flag goes before its popup opens, so a popup is shown once per sign-in or sign-out.
    if (_nakamaAuthenticator->OnLoginSequence()) {
        _nakamaAuthenticator->SetOnLoginSequence(false);
        co_await ShowAndWait(kLoginPopup);
    }
    // Read after the first wait has ended, so a sign-out flagged while the sign-in popup was open
    // is still shown in this run.
    if (_nakamaAuthenticator->OnLogoutSequence()) {
        _nakamaAuthenticator->SetOnLogoutSequence(false);
        co_await ShowAndWait(kLogoutPopup);
    }
}

tasks::FrameTask<> LoginLogoutSequenceControllerNew::ShowAndWait(const char* popupName) {
    CompletionSource = tasks::FrameTaskCompletionSource<>();
    auto closed = CompletionSource.Task();
    // Subscribed before the popup opens, so a close raised during OpenPopup still ends the wait.
    closed_ =
        _popupManager->PopupClosed().Subscribe([this](Popup* popup) { OnPopupClosed(popup); });
    _sequencePopup = _popupManager->GetPopupWithGiveName(popupName);
    if (_sequencePopup == nullptr) {
        // A popup that cannot open would hold the session list for good.
        engine::Debug::LogError(std::string("LoginLogoutSequenceControllerNew | ") + popupName +
                                " cannot open; it is skipped");
        closed_.Reset();
        co_return;
    }
    _popupManager->OpenPopup(_sequencePopup, true);
    co_await std::move(closed);
}

void LoginLogoutSequenceControllerNew::OnPopupClosed(Popup* popup) {
    // Other popups raise the same event, so the pointer decides; once it is nulled below, a
    // repeated close is ignored.
    if (popup == nullptr || popup != _sequencePopup) return;
    closed_.Reset();
    _sequencePopup = nullptr;
    CompletionSource.TrySetResult();
}

}  // namespace pev
