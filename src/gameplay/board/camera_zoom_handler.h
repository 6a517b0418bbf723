#pragma once

#include <memory>

#include "gameplay/board/camera_holder.h"
#include "platform/di/injection.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"

namespace pev {

// The play area's side borders as the scene hands them over (kept, not read).
struct CameraBorders {
    engine::Ref<engine::Transform> left;
    engine::Ref<engine::Transform> right;
};

// Zooms the gameplay camera on tablets.
class CameraZoomHandler {
  public:
    static constexpr float CameraMinSize = 12.0f;
    static constexpr float CameraMaxSize = 16.0f;

    PEV_INJECT(CameraZoomHandler, di::Optional<CameraHolder> cameraHolder, CameraBorders borders);

    // Halfway between the size over the ratio and the size itself, kept in
    // [CameraMinSize, CameraMaxSize].
    void CalculateCameraScale(float ratio);

  private:
    std::shared_ptr<CameraHolder> _cameraHolder;
    engine::Ref<engine::Transform> _leftBorder;
    engine::Ref<engine::Transform> _rightBorder;
};

}  // namespace pev
