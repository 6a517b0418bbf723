/*
 * Puts two cameras in a scene and gives the installer only the UI one. The main camera must then
 * be found in the scene and reach both the exchanger and the container's own Camera binding.
 */
#include "app/installers/ui/ui_and_world_camera_pos_exchanger_installer.h"

#include <gtest/gtest.h>

#include "platform/di/container.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "support/scene_fixture.h"
#include "ui/toolkit/ui_and_world_camera_pos_exchanger.h"

namespace pev {
namespace {

TEST(UIAndWorldCameraPosExchangerInstallerTest, TheSceneMainCameraServesWhenNoneIsSetInData) {
    test::EngineWorld world;
    engine::GameObject* mainGo = engine::GameObject::Create("Main Camera");
    mainGo->SetTag("MainCamera");
    auto* mainCamera = mainGo->AddComponent<engine::Camera>();
    auto* uiCamera = engine::GameObject::Create("UI Camera")->AddComponent<engine::Camera>();

    auto container = di::Container::Create();
    auto* installer = engine::GameObject::Create("Installers")
                          ->AddComponent<UIAndWorldCameraPosExchangerInstaller>();
    // The main camera is left unassigned on purpose, as that is the case under test.
    installer->uiCamera = engine::Ref<engine::Camera>(uiCamera);
    installer->InstallBindings(*container);
    container->Build();

    auto exchanger = container->Resolve<UIAndWorldCameraPosExchanger>();
    EXPECT_EQ(exchanger->GetMainCamera(), mainCamera);
    EXPECT_EQ(exchanger->GetUICamera(), uiCamera);
    // A request for a plain Camera must give the main one, never the UI camera.
    EXPECT_EQ(container->Resolve<engine::Camera>().get(), mainCamera);
    container->Dispose();
}

}  // namespace
}  // namespace pev
