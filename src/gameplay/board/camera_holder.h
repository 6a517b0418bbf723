#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/camera.h"
#include "platform/engine/ref.h"

namespace pev {

// The level scene's two cameras: the gameplay camera that looks down on the board and the
// camera of the UI. Scene data.
class CameraHolder : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "CameraHolder";

    engine::Ref<engine::Camera> _uiCamera;
    engine::Ref<engine::Camera> _gameplayCamera;

    engine::Camera* GetUICamera() const { return _uiCamera.Get(); }
    engine::Camera* GetGameplayCamera() const { return _gameplayCamera.Get(); }
};

}  // namespace pev
