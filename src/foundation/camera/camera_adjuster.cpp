#include "foundation/camera/camera_adjuster.h"

#include "platform/engine/debug.h"
#include "platform/engine/screen.h"
#include "platform/engine/serialization.h"

namespace pev {

namespace {

[[maybe_unused]] const bool kRegistered =
    (engine::RegisterComponent<CameraAdjuster>("CameraAdjuster")
         .Field("mainCamera", &CameraAdjuster::mainCamera)
         .Field("cameraSettings", &CameraAdjuster::cameraSettings)
         .Field("testScreenWidth", &CameraAdjuster::testScreenWidth)
         .Field("testScreenHeight", &CameraAdjuster::testScreenHeight),
     true);

}  // namespace

void CameraAdjuster::Awake() {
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
    mainCamera->SetOrthographicSize(cameraSettings->CameraSizeFor(currentScreenWidth));
}

void CameraAdjuster::TestAdjustCameraSize() {
    AdjustCameraSize(static_cast<float>(testScreenWidth), static_cast<float>(testScreenHeight));
}

}  // namespace pev
