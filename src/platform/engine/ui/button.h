#pragma once

#include "platform/engine/ui/guarded_event.h"
#include "platform/engine/ui/persistent_call.h"
#include "platform/engine/ui/selectable.h"

namespace pev::engine {

// A clickable control. A click (press and release on the button) raises `onClick`: first
// the calls bound in data, then the listeners added in code, in the order they were added.
// A button that is not interactable (its flag, or a canvas group above) raises nothing.
// Each listener, bound in data or added in code, runs under its own guard: one that throws
// is logged and the later ones still run.
//   auto sub = button->onClick.Subscribe([] { ... });   // remove: sub.Reset()
//   button->onClick.Clear();                             // remove every code listener
class Button : public Selectable, public IPointerClickHandler {
  public:
    GuardedEvent<> onClick;

    PersistentCalls& onClickCalls() { return onClickCalls_; }
    const PersistentCalls& onClickCalls() const { return onClickCalls_; }

    void OnPointerClick(PointerEventData& e) override;
    // Clicks the button as the pointer would: nothing when inactive or not interactable.
    void Press();

  private:
    friend void RegisterUiTypes();
    PersistentCalls onClickCalls_;
};

}  // namespace pev::engine
