#pragma once

#include <vector>

#include "platform/engine/data_asset.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "ui/popup/popup_animation.h"

namespace pev {

// A dialog, screen or bar, loaded as assets/popups/<name>.json; its asset name is the popup
// name. The window lives on the shared asset, so a popup has at most one window at a time,
// and a window destroyed with its scene reads as absent.
class Popup : public engine::DataAsset {
  public:
    engine::Ref<const engine::ObjectTemplate> prefab;
    engine::Ref<PopupAnimation> popInAnimation;
    engine::Ref<PopupAnimation> popOutAnimation;
    std::vector<engine::Ref<const engine::ObjectTemplate>> additionals;
    bool canCloseWithDeviceBack = true;
    // The window, set when it is built and cleared when the popup closes.
    engine::Ref<engine::GameObject> ObjectInScene;

    const engine::ObjectTemplate* Prefab() const { return prefab.Get(); }
    void SetPrefab(const engine::ObjectTemplate* value) { prefab = value; }
    const std::vector<engine::Ref<const engine::ObjectTemplate>>& Additionals() const {
        return additionals;
    }
    void SetAdditionals(std::vector<engine::Ref<const engine::ObjectTemplate>> value) {
        additionals = std::move(value);
    }
    bool CanCloseWithDeviceBack() const { return canCloseWithDeviceBack; }
    void SetCanCloseWithDeviceBack(bool value) { canCloseWithDeviceBack = value; }

    // The main view's root: the window's last child, or null without a window.
    engine::Transform* PopupTransformInScene() const;
    // Play the animation on the view and return its duration; 0 without an animation.
    float PlayPopInAnimation(engine::Transform* popupTransform);
    float PlayPopOutAnimation(engine::Transform* popupTransform);
};

}  // namespace pev
