#pragma once

#include <memory>

#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/button.h"
#include "ui/popup/popup_manager.h"

namespace pev {

// The view of "Popup_Pause": resume (two buttons), the in-level settings and the level-quit
// question. The quit and settings popups open above it; it stays hidden beneath them.
class PausePopupUI : public engine::Behaviour {
  public:
    static constexpr const char* kPausePopup = "Popup_Pause";
    static constexpr const char* kLevelQuitPopup = "Popup_LevelQuit";
    static constexpr const char* kSettingsPopup = "Popup_SettingsInGame";

    engine::Ref<engine::GameObject> pauseMenuUI;
    engine::Ref<engine::Button> resumeButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> settingsButton;
    engine::Ref<engine::Button> quitButton;

    void Construct(std::shared_ptr<PopupManager> popupManager) {
        _popupManager = std::move(popupManager);
    }

    void ShowPauseMenu();
    void Resume();
    void Quit();
    void OpenSettings();

  protected:
    void Awake() override;
    void OnEnable() override { ShowPauseMenu(); }

  private:
    std::shared_ptr<PopupManager> _popupManager;
    SubscriptionBag _buttonSubscriptions;
};

}  // namespace pev
