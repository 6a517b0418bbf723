#include <memory>

#include <gtest/gtest.h>

#include "app/installers/ui/map_ui_manager_installer.h"
#include "app/scene_builders/map_pager_builder.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/engine/ui/ui_types.h"
#include "platform/tween/tween_types.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "ui/buttons/services/in_out_controller.h"
#include "ui/buttons/services/silent_audio_controller.h"
#include "ui/buttons/slider_menu/slider_menu_controller.h"
#include "ui/register_types.h"

namespace pev {
namespace {

TEST(MapPagerBuilder, TheShopAndTheMapPagesWithATabEachOpenOnTheMap) {
    engine::RegisterUiTypes();
    tween::RegisterTweenEnums();
    RegisterUiTypes();
    test::EngineWorld world;
    test::LogCapture log;
    auto* context = engine::GameObject::Create("SceneContext");
    auto* installer = MapPagerBuilder::Build(*context);
    ASSERT_NE(installer, nullptr);
    auto container = di::Container::Create();
    container->Bind<AudioController>().To<SilentAudioController>().AsSingle();
    container->Bind<di::SignalBus>().AsSingle();
    installer->InstallBindings(*container);
    container->Build();
    for (auto* component : engine::Runtime::Current()->FindObjectsOfType<engine::Behaviour>())
        container->InjectObject(*component);
    world.RunFrame();

    auto pager = container->Resolve<SliderMenuController>();
    ASSERT_TRUE(pager);
    EXPECT_TRUE(container->Resolve<InOutControllerReferences>());
    EXPECT_EQ(pager->ScreenCount(), 2);
    EXPECT_EQ(pager->DefaultPage(), MapPagerBuilder::kMapPage);
    EXPECT_EQ(pager->CurrentPage(), MapPagerBuilder::kMapPage);
    auto tabs = engine::Runtime::Current()->FindObjectsOfType<MapBottomBarButtonListener>();
    ASSERT_EQ(tabs.size(), 2u);
    EXPECT_EQ(engine::Runtime::Current()->FindObjectsOfType<PageSwiper>().size(), 1u);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);

    pager->SlideScreen(MapPagerBuilder::kShopPage);
    world.RunSeconds(1.0);
    EXPECT_EQ(pager->CurrentPage(), MapPagerBuilder::kShopPage);
    container->Dispose();
}

}  // namespace
}  // namespace pev
