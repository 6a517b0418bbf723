/*
 * Connects a button's click to two subscriptions, the subclass's handler and a shared sound, and
 * lets callers read or switch the interactable flag. All of it goes through Button(), which looks
 * the component up on first use and logs an error when none is found; without a button the other
 * methods do nothing further and GetInteractable gives false.
 */
#include "ui/toolkit/abstract_button_listener.h"

#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "ui/audio/audio_controller.h"

namespace pev {

engine::Button* AbstractButtonListener::Button() {
    if (!_button) _button = engine::Ref<engine::Button>(GetComponent<engine::Button>());
    if (!_button)
        engine::Debug::LogError(
            "AbstractButtonListener | No button on '" + gameObject()->name() + "'.", this);
    return _button.Get();
}

bool AbstractButtonListener::GetInteractable() {
    engine::Button* button = Button();
    return button && button->interactable();
}

void AbstractButtonListener::TryActivateButton() {
    if (engine::Button* button = Button()) button->SetInteractable(true);
}

void AbstractButtonListener::TryDeActivateButton() {
    if (engine::Button* button = Button()) button->SetInteractable(false);
}

void AbstractButtonListener::Awake() {
    AddClickListener();
    AddClickSound();
}

void AbstractButtonListener::AddClickListener() {
    if (engine::Button* button = Button())
        clickSubscription_ = button->onClick.Subscribe([this] { OnClickListener(); });
}

void AbstractButtonListener::AddClickSound() {
    engine::Button* button = Button();
    if (!button) return;
    soundSubscription_ = button->onClick.Subscribe([this] {
        // The controller is tested at click time, not when subscribing, so a click without one is
        // simply silent.
        if (_audioController) _audioController->PlayOneShot(kSoundDictionary, kButtonSound);
    });
}

}  // namespace pev
