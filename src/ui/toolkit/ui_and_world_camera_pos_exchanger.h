#pragma once

#include "platform/di/injection.h"
#include "platform/engine/math/vector3.h"
#include "platform/engine/ref.h"

namespace pev {

namespace engine {
class Camera;
}

// Converts points between the camera of the 3D world and the camera of the UI canvas,
// through viewport points. Every result has z 0.
class UIAndWorldCameraPosExchanger {
  public:
    PEV_INJECT(UIAndWorldCameraPosExchanger, engine::Ref<engine::Camera> mainCamera,
               engine::Ref<engine::Camera> uiCamera);

    void SetMainCamera(engine::Ref<engine::Camera> mainCamera) { _mainCamera = mainCamera; }
    engine::Camera* GetMainCamera() const { return _mainCamera.Get(); }
    engine::Camera* GetUICamera() const { return _uiCamera.Get(); }

    // A world point seen by the UI camera to the main camera's world point at that place.
    engine::Vector3 ConvertUIWorldToWorldCameraPos(engine::Vector3 UIPos) const;
    // A screen point of the UI camera to a main-camera world point.
    engine::Vector3 ConvertUIToWorldCameraPos(engine::Vector3 UIPos) const;
    // A main-camera world point to a screen point of the UI camera.
    engine::Vector3 ConvertWorldToUICameraPos(engine::Vector3 WorldPos) const;
    // A main-camera world point to a UI-camera world point.
    engine::Vector3 ConvertWorldToUIWorldCameraPos(engine::Vector3 WorldPos) const;
    // The world point at the centre of the camera's view.
    engine::Vector3 FindCenterOfScreen(const engine::Camera* camera) const;

  private:
    bool Ready(const char* what) const;

    engine::Ref<engine::Camera> _mainCamera;
    engine::Ref<engine::Camera> _uiCamera;
};

}  // namespace pev
