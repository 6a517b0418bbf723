#pragma once

#include <memory>

#include "foundation/routines/coroutine_runner.h"
#include "platform/di/injection.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "ui/buttons/general/general_buttons.h"
#include "ui/buttons/new_levels/new_levels.h"
#include "ui/popup/popup_manager.h"
#include "ui/toolkit/abstract_button_listener.h"

namespace pev {

// The continue of "Popup_NotEnoughStar": the popup closes, and once it is gone the
// level-play flow starts, so the player can earn the missing stars.
class NotEnoughContinueButtonListener : public AbstractButtonListener {
  public:
    static constexpr const char* kTypeName = "NotEnoughContinueButtonListener";

    void Construct(std::shared_ptr<PopupManager> popupManager,
                   engine::Ref<CoroutineRunner> routineRunner,
                   di::Optional<ILevelPlayOpener> levelPlayOpener);

  protected:
    void OnClickListener() override;

  private:
    std::shared_ptr<PopupManager> _popupManager;
    engine::Ref<CoroutineRunner> _routineRunner;
    std::shared_ptr<ILevelPlayOpener> _levelPlayOpener;
};

// Closes the decoration tutorial's step popup.
class DecorationTutorialStepButtonListener : public AbstractButtonListener {
  public:
    static constexpr const char* kTypeName = "DecorationTutorialStepButtonListener";

    engine::Ref<Popup> tutorialStepPopup;

    void Construct(std::shared_ptr<PopupManager> popupManager) {
        _popupManager = std::move(popupManager);
    }

  protected:
    void OnClickListener() override;

  private:
    std::shared_ptr<PopupManager> _popupManager;
};

// The room-completed photo screen: the shutter plays the photo animation.
class AreaCompletedTakePhotoButtonListener : public AbstractButtonListener {
  public:
    static constexpr const char* kTypeName = "AreaCompletedTakePhotoButtonListener";
    static constexpr const char* kTakePhotoTrigger = "TakePhoto";

    engine::Ref<engine::Animator> _animator;

  protected:
    void OnClickListener() override;
};

// The photo screen's close: the animation stops and the hints go before the screen closes.
class AreaCompletedClosePhotoButtonListener : public CloseButtonListener {
  public:
    static constexpr const char* kTypeName = "AreaCompletedClosePhotoButtonListener";

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::GameObject> _tapToContinueText;
    engine::Ref<engine::GameObject> _background;

  protected:
    void OnClickListener() override;
};

}  // namespace pev
