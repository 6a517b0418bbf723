/*
 * Keeps a control's hover, press and selection flags and shows the resulting state as a tint. The
 * pointer and selection handlers change a flag and then call UpdateVisualState, which works the
 * state out afresh through currentSelectionState, so no stored state can fall out of step with the
 * flags. Selection itself belongs to the event system: Select asks for it, and selected_ is set
 * only when OnSelect arrives.
 */
#include "platform/engine/ui/selectable.h"

#include "platform/engine/game_object.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/event_system.h"

namespace pev::engine {

void Selectable::SetInteractable(bool v) {
    if (interactable_ == v) return;
    interactable_ = v;
    // A control switched off mid-press loses the press and its selection.
    if (!v) {
        pointerDown_ = false;
        if (EventSystem* es = EventSystem::current();
            es && es->currentSelectedGameObject() == gameObject())
            es->SetSelectedGameObject(nullptr);
    }
    UpdateVisualState();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(*gameObject());
}

Graphic* Selectable::targetGraphic() const {
    if (Graphic* g = targetGraphic_.Get()) return g;
    return GetComponent<Graphic>();
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    // The order of the tests is the priority: a disabled control shows nothing else, and a
    // selected one does not change when hovered. A press dragged off the control falls through to
    // Selected or Normal until the pointer returns.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
    if (selected_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::UpdateVisualState() {
    if (transition_ != Transition::ColorTint) return;
    Graphic* g = targetGraphic();
    if (!g) return;
    Color c = colors_.normalColor;
    switch (currentSelectionState()) {
        case SelectionState::Normal:
            c = colors_.normalColor;
            break;
        case SelectionState::Highlighted:
            c = colors_.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors_.pressedColor;
            break;
        case SelectionState::Selected:
            c = colors_.selectedColor;
            break;
        case SelectionState::Disabled:
            c = colors_.disabledColor;
            break;
    }
    // Alpha is scaled too, and nothing is clamped here: a multiplier of 2 turns a disabled alpha
    // of 0.5 into 1.
    const float m = colors_.colorMultiplier;
    g->SetTint({c.r * m, c.g * m, c.b * m, c.a * m});
}

void Selectable::Select() {
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) Select();
    // Recorded even when the control is not interactable; the Disabled test comes first, so it
    // does not show as pressed.
    pointerDown_ = true;
    UpdateVisualState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    UpdateVisualState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    UpdateVisualState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    UpdateVisualState();
}

void Selectable::OnSelect() {
    selected_ = true;
    UpdateVisualState();
}

void Selectable::OnDeselect() {
    selected_ = false;
    UpdateVisualState();
}

void Selectable::OnEnable() {
    UpdateVisualState();
}

void Selectable::OnDisable() {
    pointerInside_ = pointerDown_ = false;
    if (selected_) {
        if (EventSystem* es = EventSystem::current();
            es && es->currentSelectedGameObject() == gameObject())
            es->SetSelectedGameObject(nullptr);
        // Cleared here as well, so the flag is right even with no event system or when that has
        // already moved on to another object.
        selected_ = false;
    }
    UpdateVisualState();
}

}  // namespace pev::engine
