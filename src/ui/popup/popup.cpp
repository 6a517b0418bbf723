/*
 * Finds a popup's main view in its window and plays the pop-in and pop-out animations, treating a
 * missing window or animation as nothing to do.
 */
#include "ui/popup/popup.h"

namespace pev {

engine::Transform* Popup::PopupTransformInScene() const {
    engine::GameObject* window = ObjectInScene.Get();
    if (!window) return nullptr;
    engine::Transform* windowTransform = window->transform();
    const std::size_t count = windowTransform->childCount();
    // With two additional views the children are 0 and 1 and the main view is 2.
    return count == 0 ? nullptr : windowTransform->GetChild(count - 1);
}

float Popup::PlayPopInAnimation(engine::Transform* popupTransform) {
    PopupAnimation* animation = popInAnimation.Get();
    return animation ? animation->PlayAnimation(popupTransform) : 0.0f;
}

float Popup::PlayPopOutAnimation(engine::Transform* popupTransform) {
    PopupAnimation* animation = popOutAnimation.Get();
    return animation ? animation->PlayAnimation(popupTransform) : 0.0f;
}

}  // namespace pev
