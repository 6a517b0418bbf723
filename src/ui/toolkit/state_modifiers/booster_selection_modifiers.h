#pragma once

#include <cstdint>

#include "startup/signals/gameplay_signals.h"
#include "ui/toolkit/state_modifiers/change_button_interactable_base.h"
#include "ui/toolkit/state_modifiers/change_color_base.h"
#include "ui/toolkit/state_modifiers/change_local_position_base.h"
#include "ui/toolkit/state_modifiers/signal_modifier.h"

namespace pev {

// Elements that step back while a booster waits for its target. They come back when the
// target is chosen, the use is aborted, or the use completes: the last is the signal every
// finished use fires, so an element never stays greyed for the rest of the level.
template <class Base>
class BoosterSelectionModifier : public SignalModifier<Base> {
  protected:
    template <class F>
    void OnRestore(F restore) {
        this->template On<PevSignalBoosterTargetSelected>(restore);
        this->template On<PevSignalBoosterUsageAborted>(restore);
        this->template On<PevSignalBoosterUsageCompleted>(restore);
    }
};

class OnBoosterSelectedChangeButtonState
    : public BoosterSelectionModifier<ChangeButtonInteractableBase> {
  protected:
    void SubscribeToEvents() override {
        On<PevSignalBoosterSelected>([this] { OnChangeToInteractableFalse(); });
        OnRestore([this] { OnChangeToInteractableTrue(); });
    }
};

class OnBoosterSelectedChangeImageColor : public BoosterSelectionModifier<ChangeImageColorBase> {
  public:
    static constexpr std::int32_t kNoBooster = -1;
    // The booster this element belongs to (the selection signal's numbering), -1 for none:
    // its own booster's selection leaves it as it is.
    std::int32_t boosterType = kNoBooster;

  protected:
    void SubscribeToEvents() override {
        On<PevSignalBoosterSelected>([this](const PevSignalBoosterSelected& s) {
            if (boosterType != kNoBooster && boosterType == s.boosterType) return;
            OnChangeToDisabledColor();
        });
        OnRestore([this] { OnChangeToNormalColor(); });
    }
};

class OnBoosterSelectedChangeSpriteColor : public BoosterSelectionModifier<ChangeSpriteColorBase> {
  protected:
    void SubscribeToEvents() override {
        On<PevSignalBoosterSelected>([this] { OnChangeToDisabledColor(); });
        OnRestore([this] { OnChangeToNormalColor(); });
    }
};

class OnBoosterSelectedChangeLocalPosition
    : public BoosterSelectionModifier<ChangeLocalPositionBase> {
  protected:
    void SubscribeToEvents() override {
        On<PevSignalBoosterSelected>([this] { MoveToNewPosition(); });
        OnRestore([this] { MoveToDefaultPosition(); });
    }
};

}  // namespace pev
