/*
 * Decides once on Awake and again in every LateUpdate whether the board mask is drawn, by looking
 * for a tap-to-see button under the active popup. No popup, or a popup without a window object,
 * counts as not shown.
 */
#include "levelend/tap_to_see/tap_to_see_mask_visibility.h"

#include <utility>

#include "levelend/tap_to_see/playon_tap_to_see.h"
#include "platform/engine/game_object.h"
#include "ui/popup/popup.h"

namespace pev {

void TapToSeeMaskVisibility::Construct(std::shared_ptr<PopupManager> popupManager) {
    _popupManager = std::move(popupManager);
}

bool TapToSeeMaskVisibility::BarWithTapToSeeOnTop() const {
    Popup* top = _popupManager ? _popupManager->ActivePopup() : nullptr;
    engine::GameObject* window = top ? top->ObjectInScene.Get() : nullptr;
    // The true argument includes inactive children, so the mask stays while the bar is hidden.
    return window != nullptr && window->GetComponentInChildren<PlayonTapToSee>(true) != nullptr;
}

void TapToSeeMaskVisibility::Awake() {
    Apply();
}

// After the frame's popup changes, before the frame is drawn.
void TapToSeeMaskVisibility::LateUpdate() {
    Apply();
}

void TapToSeeMaskVisibility::Apply() {
    engine::Graphic* graphic = mask.Get();
    if (!graphic) return;
    const bool shown = BarWithTapToSeeOnTop();
    if (graphic->enabled() != shown) graphic->SetEnabled(shown);
}

}  // namespace pev
