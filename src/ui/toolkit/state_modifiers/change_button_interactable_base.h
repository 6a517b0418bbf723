#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/button.h"

namespace pev {

// A modifier that switches its button's interactable flag; "on" always means interactable,
// whatever the flag was at creation.
class ChangeButtonInteractableBase : public engine::Behaviour {
  public:
    engine::Ref<engine::Button> button;

    void OnChangeToInteractableTrue() { ChangeToState(true); }
    void OnChangeToInteractableFalse() { ChangeToState(false); }
    void ChangeToState(bool isInteractable) {
        if (button) button->SetInteractable(isInteractable);
    }

  protected:
    void Awake() override {
        button = engine::Ref<engine::Button>(GetComponent<engine::Button>());
        SubscribeToEvents();
    }
    void OnDestroy() override { UnsubscribeFromEvents(); }

    virtual void SubscribeToEvents() = 0;
    virtual void UnsubscribeFromEvents() = 0;
};

}  // namespace pev
