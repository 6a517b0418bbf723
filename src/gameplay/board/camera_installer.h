#pragma once

#include "gameplay/board/camera_holder.h"
#include "platform/di/installer.h"
#include "platform/engine/ref.h"

namespace pev {

// The scene's camera holder, single; while binding it also hands the holder to the UI-to-world
// converter.
class CameraInstaller : public di::ComponentInstaller {
  public:
    static constexpr const char* kTypeName = "CameraInstaller";

    engine::Ref<CameraHolder> cameraHolder;

    void InstallBindings(di::Container& Container) override;
    void Initialize();
};

}  // namespace pev
