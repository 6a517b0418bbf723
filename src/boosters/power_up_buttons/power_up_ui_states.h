/*
 * Turns button states into concrete looks: entering the badge, locked or selected state switches
 * its scene objects, and leaving sets them to fixed opposite values. The states keep no record of
 * what was shown before, so one state's exit must run before the next state's enter; otherwise a
 * late exit could hide or unlock something the new state has just set.
 */
#pragma once

#include "boosters/power_up_buttons/power_up_ui_state.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/button.h"

namespace pev {

// The looks both button machines share: each state shows or hides scene objects and may
// switch the button's interactable flag; missing objects are skipped.
namespace power_up_ui {
inline void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
inline void Interactable(const engine::Ref<engine::Button>& button, bool on) {
    if (button) button->SetInteractable(on);
}
}  // namespace power_up_ui

// Adds no behaviour to the base state, so it stands for the plain look without touching any object
// itself.
class PowerUpUIDefaultState : public PowerUpUIState {};

// One badge shown while the state lasts.
class PowerUpUIBadgeState : public PowerUpUIState {
  public:
    // The count, plus and free names are aliases of this one class, so only the badge passed in
    // tells them apart; a type check cannot.
    explicit PowerUpUIBadgeState(engine::Ref<engine::GameObject> badge) : badge_(badge) {}
    void OnEnter() override { power_up_ui::Show(badge_, true); }
    void OnExit() override { power_up_ui::Show(badge_, false); }

  private:
    engine::Ref<engine::GameObject> badge_;
};
using PowerUpUICountState = PowerUpUIBadgeState;
using PowerUpUIPlusState = PowerUpUIBadgeState;
using PowerUpUIFreeState = PowerUpUIBadgeState;

class PowerUpUILockedState : public PowerUpUIState {
  public:
    PowerUpUILockedState(engine::Ref<engine::GameObject> image,
                         engine::Ref<engine::GameObject> lock, engine::Ref<engine::Button> button)
        : image_(image), lock_(lock), button_(button) {}
    void OnEnter() override {
        power_up_ui::Show(image_, false);
        power_up_ui::Show(lock_, true);
        power_up_ui::Interactable(button_, false);
    }
    // Writes fixed values instead of restoring earlier ones: a button that was not interactable
    // before the lock is interactable after it.
    void OnExit() override {
        power_up_ui::Show(image_, true);
        power_up_ui::Show(lock_, false);
        power_up_ui::Interactable(button_, true);
    }

  private:
    engine::Ref<engine::GameObject> image_, lock_;
    engine::Ref<engine::Button> button_;
};
using PowerUpUILockState = PowerUpUILockedState;

// The selected look alone: the background and the tick.
class AbstractPowerUpUISelectedState : public PowerUpUIState {
  public:
    AbstractPowerUpUISelectedState(engine::Ref<engine::GameObject> background,
                                   engine::Ref<engine::GameObject> tick,
                                   AbstractPowerUpType* boosterType)
        : _selectedBackground(background), _tickBadge(tick), _boosterType(boosterType) {}
    void OnEnter() override {
        power_up_ui::Show(_selectedBackground, true);
        power_up_ui::Show(_tickBadge, true);
    }
    void OnExit() override {
        power_up_ui::Show(_selectedBackground, false);
        power_up_ui::Show(_tickBadge, false);
    }

  protected:
    engine::Ref<engine::GameObject> _selectedBackground, _tickBadge;
    // A plain pointer, so the state does not keep the object alive; whoever supplies it must let
    // it outlast its use here.
    AbstractPowerUpType* _boosterType;
};

}  // namespace pev
