/*
 * Pointer clicks and code share Press(), whose guard stops inactive or non-interactable buttons.
 */
#include "platform/engine/ui/button.h"

namespace pev::engine {

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    onClickCalls_.Invoke();
    onClick.Invoke();
}

}  // namespace pev::engine
