/*
 * Awake takes the camera from the component's own object, and Start passes the screen size to
 * AdjustCameraSize, which applies what the settings asset computes.
 */
#include "foundation/camera/camera_adjuster.h"

#include "platform/engine/debug.h"
#include "platform/engine/screen.h"

namespace pev {

void CameraAdjuster::Awake() {
    // This replaces a camera assigned beforehand.
    mainCamera = GetComponent<engine::Camera>();
    if (!mainCamera) {
        engine::Debug::LogError(kCameraMissing, this);
        SetEnabled(false);
    }
}

void CameraAdjuster::Start() {
    if (!mainCamera || !cameraSettings) {
        engine::Debug::LogError(kReferencesMissing, this);
        return;
    }
    AdjustCameraSize(static_cast<float>(engine::Screen::width()),
                     static_cast<float>(engine::Screen::height()));
}

void CameraAdjuster::AdjustCameraSize(float currentScreenWidth, float /*currentScreenHeight*/) {
    if (!mainCamera || !cameraSettings) {
        engine::Debug::LogError(kReferencesMissing, this);
        return;
    }
    // With the default settings, a width of 880 is halfway between 1440 and 320, so the size is
    // 12.5.
    mainCamera->SetOrthographicSize(cameraSettings->CameraSizeFor(currentScreenWidth));
}

void CameraAdjuster::TestAdjustCameraSize() {
    AdjustCameraSize(static_cast<float>(testScreenWidth), static_cast<float>(testScreenHeight));
}

}  // namespace pev
