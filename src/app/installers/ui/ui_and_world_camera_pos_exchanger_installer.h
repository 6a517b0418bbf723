#pragma once

#include "platform/di/installer.h"
#include "platform/engine/ref.h"

namespace pev {

namespace engine {
class Camera;
}

// The map scene's point converter between the world camera and the UI camera. Without a
// main camera set in data, the scene's main camera serves.
class UIAndWorldCameraPosExchangerInstaller : public di::ComponentInstaller {
  public:
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Camera> uiCamera;

    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
