/*
 * Binds button and colour modifiers to UI signals: the tutorial's board focus and the darkening of
 * the settings button. SignalModifier supplies On and the base supplies the state change, so each
 * class only chooses which signal leads to which call. OnTutorialFocusChangeColor writes the focus
 * pair once for the image, sprite, text and mesh variants.
 */
#pragma once

#include "startup/signals/ui_signals.h"
#include "ui/toolkit/state_modifiers/change_button_interactable_base.h"
#include "ui/toolkit/state_modifiers/change_color_base.h"
#include "ui/toolkit/state_modifiers/signal_modifier.h"

namespace pev {

// Elements that step back while a tutorial focuses the board: off or greyed on Focus,
// restored on ClearFocus.
class OnTutorialFocusChangeButtonState : public SignalModifier<ChangeButtonInteractableBase> {
  protected:
    void SubscribeToEvents() override {
        On<IFocusOnTutorialBalls::Focus>([this] { OnChangeToInteractableFalse(); });
        On<IFocusOnTutorialBalls::ClearFocus>([this] { OnChangeToInteractableTrue(); });
    }
};

template <class ColorBase>
class OnTutorialFocusChangeColor : public SignalModifier<ColorBase> {
  protected:
    void SubscribeToEvents() override {
        // The base depends on a template parameter, so inherited names are found only through
        // this->, and the template keyword makes the compiler read the < after On as the start of
        // its template arguments.
        this->template On<IFocusOnTutorialBalls::Focus>(
            [this] { this->OnChangeToDisabledColor(); });
        this->template On<IFocusOnTutorialBalls::ClearFocus>(
            [this] { this->OnChangeToNormalColor(); });
    }
};

class OnTutorialFocusChangeImageColor : public OnTutorialFocusChangeColor<ChangeImageColorBase> {};
class OnTutorialFocusChangeSpriteColor : public OnTutorialFocusChangeColor<ChangeSpriteColorBase> {
};
class OnTutorialFocusChangeTextColor : public OnTutorialFocusChangeColor<ChangeTextColorBase> {};
class OnTutorialFocusChangeMeshColor : public OnTutorialFocusChangeColor<ChangeMeshColorBase> {};

class OnSettingsButtonDarkenChangeImageColor : public SignalModifier<ChangeImageColorBase> {
  protected:
    void SubscribeToEvents() override {
        On<IEnableButtonsEvent::DarkenSettingsButton>(
            [this](const IEnableButtonsEvent::DarkenSettingsButton& s) {
                // One signal carries both directions, so a single handler darkens and restores.
                if (s.darken)
                    OnChangeToDisabledColor();
                else
                    OnChangeToNormalColor();
            });
    }
};

}  // namespace pev
