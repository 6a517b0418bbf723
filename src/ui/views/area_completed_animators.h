#pragma once

#include <memory>

#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/ui/button.h"
#include "ui/audio/audio_controller.h"
#include "ui/popup/popup_manager.h"

namespace pev {

// The decoration motto screen's animation events: the reveal of the photo button and the
// close of the screen.
class AreaCompletedAnimatorController : public engine::Behaviour {
  public:
    static constexpr const char* kMottoScreen = "Screen_DecorationMotto";

    void ClosePopup();
    void OpenTakePhotoButton();

    engine::Ref<engine::Button> _takePhotoButton;

    // Injected.
    std::shared_ptr<PopupManager> _popupManager;
    PEV_INJECT_FIELDS(di::Field(&AreaCompletedAnimatorController::_popupManager))
};

// The area photo screen's animation events; it shows without the popup dimming.
class AreaCompletedPhotoAnimatorController : public engine::Behaviour {
  public:
    void Construct(std::shared_ptr<PopupManager> popupManager,
                   std::shared_ptr<AudioController> audioController);

    void EnableTapToContinueButton();
    void TriggerCameraSound();
    void TriggerTapeStickSound();

    engine::Ref<engine::Button> _tapToContinueButton;

  protected:
    void OnEnable() override;

  private:
    engine::Routine CloseBackgroundNextFrame();

    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<AudioController> _audioController;
};

}  // namespace pev
