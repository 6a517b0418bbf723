#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/camera.h"
#include "platform/engine/ref.h"

namespace pev {

// Keeps the UI camera's zoom equal to the main camera's, every frame.
class CameraSizeValidator : public engine::Behaviour {
  public:
    engine::Ref<engine::Camera> _mainCamera;
    engine::Ref<engine::Camera> _uiCamera;

    // Copies the main camera's orthographic size to the UI camera; also the hook for edits
    // made by tools.
    void OnValidate();

  protected:
    void Update() override { OnValidate(); }
};

}  // namespace pev
