/*
 * Resolves the world camera once and gives that same reference to the Camera binding and to the
 * point converter, so the two cannot disagree.
 */
#include "app/installers/ui/ui_and_world_camera_pos_exchanger_installer.h"

#include "platform/di/container.h"
#include "platform/engine/camera.h"
#include "ui/toolkit/ui_and_world_camera_pos_exchanger.h"

namespace pev {

void UIAndWorldCameraPosExchangerInstaller::InstallBindings(di::Container& Container) {
    engine::Ref<engine::Camera> main =
        mainCamera ? mainCamera : engine::Ref(engine::Camera::main());
    Container.Bind<engine::Camera>().FromInstance(main).AsSingle().NonLazy();
    // Only the world camera is bound as engine::Camera, so the UI camera has to be passed
    // explicitly.
    Container.Bind<UIAndWorldCameraPosExchanger>().AsSingle().NonLazy().WithArguments(main,
                                                                                      uiCamera);
}

}  // namespace pev
