/*
 * Reaches the tap-to-continue component from a popup by way of its view's transform and game
 * object, giving null as soon as the popup or the view is missing.
 */
#include "tutorial/definitions/tutorial_step_abstract.h"

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "tutorial/views/tutorial_popup_parts.h"
#include "ui/popup/popup.h"

namespace pev {

TapToContinueTutorialStepPopupUI* TutorialStepAbstract::GetTutorialPopupUI(
    const Popup* popup) const {
    if (popup == nullptr) return nullptr;
    engine::Transform* view = popup->PopupTransformInScene();
    if (view == nullptr) return nullptr;
    return view->gameObject()->GetComponent<TapToContinueTutorialStepPopupUI>();
}

}  // namespace pev
