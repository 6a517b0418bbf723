#pragma once

#include "platform/engine/math/vector3.h"
#include "platform/engine/ref.h"

namespace pev {

class CameraHolder;

// Turns the world position of a UI element into a point of the play area. The camera holder
// is handed over by the level scene's camera installer; it is replaced by the next level scene
// and never cleared.
class UIPositionToWorldPositionHelper {
  public:
    static void Initialize(CameraHolder* cameraHolder);

    // The point under the UI element at world height `yOffset` seen from a gameplay camera
    // that looks straight down (in general: at depth camera y - yOffset from it). The input
    // unchanged while either camera is missing.
    static engine::Vector3 ConvertUIPositionToWorldPosition(engine::Vector3 uiPosition,
                                                            float yOffset);

  private:
    static engine::Ref<CameraHolder> _cameraHolder;
};

}  // namespace pev
