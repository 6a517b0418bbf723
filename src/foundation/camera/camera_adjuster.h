#pragma once

#include "foundation/camera/camera_size_settings.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/camera.h"
#include "platform/engine/ref.h"

namespace pev {

// Zooms the camera on its object to the screen width once, on its first frame.
class CameraAdjuster : public engine::Behaviour {
  public:
    static constexpr const char* kCameraMissing = "Camera component is missing.";
    static constexpr const char* kReferencesMissing =
        "CameraAdjuster is missing required references.";

    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<CameraSizeSettings> cameraSettings;
    int testScreenWidth = 1080;
    int testScreenHeight = 1920;

    // Sets the camera's orthographic size from the width; the height is not used.
    void AdjustCameraSize(float currentScreenWidth, float currentScreenHeight);
    // The same for the test screen size, for tools.
    void TestAdjustCameraSize();

  protected:
    void Awake() override;
    void Start() override;
};

}  // namespace pev
