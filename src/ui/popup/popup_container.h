#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"

namespace pev {

// On every popup window: its main view and the view's "Popup_Container" child, where
// tutorial steps place their content.
class PopupContainer : public engine::Behaviour {
  public:
    static constexpr const char* kSubContainerName = "Popup_Container";

    engine::Ref<engine::GameObject> popup;
    engine::Ref<engine::Transform> subContainer;

    engine::GameObject* Popup() const { return popup.Get(); }
    engine::Transform* SubContainer() const { return subContainer.Get(); }
};

}  // namespace pev
