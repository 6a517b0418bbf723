#include "gameplay/topbar/pause_popup_ui.h"

namespace pev {

void PausePopupUI::Awake() {
    _buttonSubscriptions.Clear();
    if (resumeButton) _buttonSubscriptions += resumeButton->onClick.Subscribe([this] { Resume(); });
    if (closeButton) _buttonSubscriptions += closeButton->onClick.Subscribe([this] { Resume(); });
    if (quitButton) _buttonSubscriptions += quitButton->onClick.Subscribe([this] { Quit(); });
    if (settingsButton) {
        _buttonSubscriptions += settingsButton->onClick.Subscribe([this] { OpenSettings(); });
    }
}

void PausePopupUI::ShowPauseMenu() {
    if (pauseMenuUI) pauseMenuUI->SetActive(true);
}

// The manager closes the pause popup only while it is on top, so a resume under another
// popup leaves the level paused.
void PausePopupUI::Resume() {
    if (_popupManager) _popupManager->ClosePopup(kPausePopup, false);
}

void PausePopupUI::Quit() {
    if (_popupManager) _popupManager->OpenPopup(kLevelQuitPopup, true);
}

void PausePopupUI::OpenSettings() {
    if (_popupManager) _popupManager->OpenPopup(kSettingsPopup, true);
}

}  // namespace pev
