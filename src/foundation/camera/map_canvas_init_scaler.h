#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ref.h"

namespace pev {

// Makes the map canvas as wide as the main camera sees at the canvas's height.
class MapCanvasInitScaler : public engine::Behaviour {
  public:
    static constexpr const char* kNoMainCamera =
        "MapCanvasInitScaler | No main camera to scale by.";
    static constexpr const char* kNoRect = "MapCanvasInitScaler | The object has no UI rectangle.";

    // The UI rectangle of its object; taken from the object when unset.
    engine::Ref<engine::RectTransform> rect;

  protected:
    void Awake() override;
};

}  // namespace pev
