/*
 * Resizes the orthographic gameplay camera for a given screen ratio, within fixed bounds.
 */
#include "gameplay/board/camera_zoom_handler.h"

#include <algorithm>

#include "platform/engine/debug.h"

namespace pev {

CameraZoomHandler::CameraZoomHandler(di::Optional<CameraHolder> cameraHolder, CameraBorders borders)
    : _cameraHolder(std::move(cameraHolder)),
      _leftBorder(borders.left),
      _rightBorder(borders.right) {}

void CameraZoomHandler::CalculateCameraScale(float ratio) {
    engine::Camera* camera = _cameraHolder ? _cameraHolder->GetGameplayCamera() : nullptr;
    if (camera == nullptr) {
        engine::Debug::LogError("CameraZoomHandler | The gameplay camera is missing");
        return;
    }
    // The negated comparison also refuses NaN, which a plain `ratio <= 0` would let through.
    if (!(ratio > 0.0f)) {
        engine::Debug::LogError("CameraZoomHandler | The zoom ratio must be positive");
        return;
    }
    const float size = camera->orthographicSize();
    // A size of 14 with ratio 0.8 gives (17.5 + 14) / 2 = 15.75. With ratio 0.5 it gives 21, which
    // the clamp cuts to 16.
    const float zoomed = (size / ratio + size) / 2.0f;
    camera->SetOrthographicSize(std::clamp(zoomed, CameraMinSize, CameraMaxSize));
}

}  // namespace pev
