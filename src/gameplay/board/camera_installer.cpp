/*
 * Binds the scene's camera holder as the single CameraHolder and gives the same holder to the
 * static UI-to-world converter. With no holder set, it logs an error and does neither.
 */
#include "gameplay/board/camera_installer.h"

#include "gameplay/board/ui_position_to_world_position_helper.h"
#include "platform/di/container.h"
#include "platform/engine/debug.h"

namespace pev {

void CameraInstaller::InstallBindings(di::Container& Container) {
    if (!cameraHolder) {
        engine::Debug::LogError("CameraInstaller | No camera holder is set");
        return;
    }
    Container.Bind<CameraHolder>().FromInstance(cameraHolder).AsSingle();
    Initialize();
}

void CameraInstaller::Initialize() {
    UIPositionToWorldPositionHelper::Initialize(cameraHolder.Get());
}

}  // namespace pev
