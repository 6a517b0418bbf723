#pragma once

#include <memory>

#include "foundation/models/settings_data_model.h"
#include "foundation/routines/coroutine_runner.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/toggle.h"
#include "ui/haptics/haptic_constant_asset.h"
#include "ui/haptics/menu_play_booster_ui.h"
#include "ui/views/game_win_screen_animations.h"

namespace pev {

// The base of the UI haptic triggers: one UI preset plays at a time in the whole app (a
// request while one plays is dropped). The sequence runs on the scene-independent runner, so
// it completes when the trigger's object is destroyed meanwhile (a popup closing on click).
class UIHapticConstantRunner : public engine::Behaviour {
  public:
    void StartConstant();
    engine::Routine PlayConstant();

    // True while a UI preset plays (shared by every runner).
    static bool HapticLocked() { return _hapticLock; }
    static void ResetLockForTests() { _hapticLock = false; }

    engine::Ref<UIHapticConstantAsset> hapticConstantAsset;

    // Injected.
    std::shared_ptr<SettingsDataModel> _settingsDataModel;
    engine::Ref<CoroutineRunner> coroutineRunner;
    PEV_INJECT_FIELDS(di::Field(&UIHapticConstantRunner::_settingsDataModel),
                      di::Field(&UIHapticConstantRunner::coroutineRunner))

  protected:
    // What a trigger listens to; ended with the runner.
    void OnDestroy() override { trigger_.Reset(); }
    Subscription trigger_;

  private:
    static engine::Routine PlaySteps(std::vector<HapticConstant> steps);
    static inline bool _hapticLock = false;
};

// Plays its preset when its button is clicked.
class ButtonClickUIHaptic : public UIHapticConstantRunner {
  public:
    engine::Ref<engine::Button> _button;

  protected:
    void Start() override;
};

// Plays its preset when its toggle changes, either way.
class ToggleClickUIHaptic : public UIHapticConstantRunner {
  public:
    engine::Ref<engine::Toggle> _toggle;

  protected:
    void Start() override;
};

class MenuPlayBoosterInstantiateHaptic : public UIHapticConstantRunner {
  public:
    engine::Ref<MenuPlayBoosterUI> menuPlayBoosterUI;

  protected:
    void Start() override;
};

class MenuPlayBoosterUIDestroyedHaptic : public UIHapticConstantRunner {
  public:
    engine::Ref<MenuPlayBoosterUI> menuPlayBoosterUI;

  protected:
    void Start() override;
};

// Plays its preset when the win screen's stars start to sound.
class GameWinScreenAnimationHaptics : public UIHapticConstantRunner {
  public:
    engine::Ref<GameWinScreenAnimationEventTrigger> gameWinScreenAnimationEventTrigger;

  protected:
    void Start() override;
};

// Played by the pre-win step once the pre-win screen has opened.
class TickShowPreWinScreenUIHaptic : public UIHapticConstantRunner {
  public:
    void PlayHaptic() { StartConstant(); }
};

}  // namespace pev
