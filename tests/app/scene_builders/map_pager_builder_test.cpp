/*
 * Builds the map scene's pager with MapPagerBuilder, binds by hand the services it needs, and
 * checks where its pages end up on the screen. Both tests keep one order: register the types,
 * create the world, build the objects, install the bindings, build the container, inject the
 * components, then run a frame. After that the slider controller moves the pages and the tests
 * measure the settled result, in screen pixels or through the converter between camera and UI
 * points. The world and its runtime are shared by all these steps, so the container is disposed
 * while they still exist.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/installers/ui/map_ui_manager_installer.h"
#include "app/installers/ui/ui_and_world_camera_pos_exchanger_installer.h"
#include "app/scene_builders/map_pager_builder.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/animation/animation_types.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rendering/rendering_types.h"
#include "platform/engine/runtime.h"
#include "platform/engine/screen.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/rect_transform_utility.h"
#include "platform/engine/ui/ui_test_driver.h"
#include "platform/engine/ui/ui_types.h"
#include "platform/tween/tween_types.h"
#include "purchases/products/kestrova_products.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "ui/buttons/services/in_out_controller.h"
#include "ui/buttons/services/silent_audio_controller.h"
#include "ui/buttons/slider_menu/slider_menu_controller.h"
#include "ui/register_types.h"
#include "ui/toolkit/ui_and_world_camera_pos_exchanger.h"

namespace pev {
namespace {

// The errors logged, but the shop carousel's: the pager is built here without the offers
// that fill it, so it says it has no banners.
int ErrorsButTheCarousels(const test::LogCapture& log) {
    // Only entries of type Error count, and one is left out when its text contains the carousel's
    // message anywhere. A log with that error twice and one other error gives 1.
    int errors = 0;
    for (const auto& entry : log.Entries())
        if (entry.type == engine::LogType::Error &&
            entry.message.find("ScrollViewBannerController | Not injected") == std::string::npos)
            ++errors;
    return errors;
}

// Where a page lies on the screen, by its centre.
float ScreenCentreX(const std::string& path) {
    // A function that returns a value cannot use ASSERT, so a missing page is recorded as a
    // failure and -1 is returned. That lies left of the screen, so a comparison with the screen's
    // centre fails too instead of dereferencing null.
    auto* page = engine::UiTestDriver::Find(path);
    EXPECT_NE(page, nullptr) << path;
    return page ? engine::RectTransformUtility::ScreenCenter(*page->rectTransform()).x : -1.0f;
}

TEST(MapPagerBuilder, TheShopTheMapAndTheRoomsPagesWithATabEachOpenOnTheMap) {
    engine::RegisterUiTypes();
    engine::RegisterRenderingTypes();
    engine::RegisterAnimationTypes();
    tween::RegisterTweenEnums();
    RegisterUiTypes();
    test::EngineWorld world;
    // The capture starts before the builder runs, so errors logged while the objects are being
    // built are counted as well.
    test::LogCapture log;
    auto* context = engine::GameObject::Create("SceneContext");
    auto* installer = MapPagerBuilder::Build(*context);
    ASSERT_NE(installer, nullptr);
    auto container = di::Container::Create();
    // The catalog is checked before it is bound, so a missing asset stops the test here and not
    // later inside a component that uses it. It is bound under its interface type, which is what
    // consumers ask for.
    auto* catalog = engine::AssetLibrary::Instance().Load<KestrovaIAPProductCatalog>(
        KestrovaIAPProductCatalog::kAssetKey);
    ASSERT_NE(catalog, nullptr);
    container->Bind<IAPProductCatalog<ConsumableData>>().FromInstance(catalog).AsSingle();
    container->Bind<AudioController>().To<SilentAudioController>().AsSingle();
    container->Bind<di::SignalBus>().AsSingle();
    installer->InstallBindings(*container);
    container->Build();
    // Installing only fills the container; the components already in the scene get their
    // dependencies from this loop. It has to come after the container is built and before the
    // first frame, when the components begin to run.
    for (auto* component : engine::Runtime::Current()->FindObjectsOfType<engine::Behaviour>())
        container->InjectObject(*component);
    world.RunFrame();

    auto pager = container->Resolve<SliderMenuController>();
    ASSERT_TRUE(pager);
    EXPECT_TRUE(container->Resolve<InOutControllerReferences>());
    EXPECT_EQ(pager->ScreenCount(), 3);
    EXPECT_EQ(pager->DefaultPage(), MapPagerBuilder::kMapPage);
    EXPECT_EQ(pager->CurrentPage(), MapPagerBuilder::kMapPage);
    auto tabs = engine::Runtime::Current()->FindObjectsOfType<MapBottomBarButtonListener>();
    ASSERT_EQ(tabs.size(), 3u);
    EXPECT_EQ(engine::Runtime::Current()->FindObjectsOfType<PageSwiper>().size(), 1u);
    // The log is read before any slide, so this covers building, injection and the first frame.
    EXPECT_EQ(ErrorsButTheCarousels(log), 0) << testing::PrintToString(log.Messages());

    // The width is converted before the division so that an odd width keeps its half: 1081 gives
    // 540.5, not 540.
    const float screenCentre = static_cast<float>(engine::Screen::width()) / 2.0f;
    EXPECT_NEAR(ScreenCentreX("MapCanvas/Windows/Page_Map"), screenCentre, 1.0f);
    // The shop's rows are there, and its page slides into view; the tabs stay.
    EXPECT_NE(engine::UiTestDriver::Find("MapCanvas/Windows/Page_Shop/Shop/ScrollView/Viewport/"
                                         "Content/kestro_101_coins/BuyButton"),
              nullptr);
    // The tab's position is taken before the slide and compared after it, which shows that the
    // bottom bar does not travel with the pages.
    const float tabX = ScreenCentreX("MapCanvas/BottomBar/Tab_Shop");
    pager->SlideScreen(MapPagerBuilder::kShopPage);
    // The position is measured only after a second of running, when the slide has ended; measured
    // at once, the page would still be on its way.
    world.RunSeconds(1.0);
    EXPECT_EQ(pager->CurrentPage(), MapPagerBuilder::kShopPage);
    EXPECT_NEAR(ScreenCentreX("MapCanvas/Windows/Page_Shop"), screenCentre, 1.0f);
    EXPECT_NEAR(ScreenCentreX("MapCanvas/BottomBar/Tab_Shop"), tabX, 1.0f);
    pager->SlideScreen(MapPagerBuilder::kMapPage);
    world.RunSeconds(1.0);
    EXPECT_NEAR(ScreenCentreX("MapCanvas/Windows/Page_Map"), screenCentre, 1.0f);
    // The rooms list's tab brings its page in.
    auto* roomsTab = engine::UiTestDriver::Find("MapCanvas/BottomBar/Tab_Rooms");
    ASSERT_NE(roomsTab, nullptr);
    // The tab is tied to its page by this index alone. The slide below is asked of the pager with
    // the same index, without a tap.
    EXPECT_EQ(roomsTab->GetComponent<MapBottomBarButtonListener>()->screenIndex,
              MapPagerBuilder::kRoomsPage);
    pager->SlideScreen(MapPagerBuilder::kRoomsPage);
    world.RunSeconds(1.0);
    EXPECT_EQ(pager->CurrentPage(), MapPagerBuilder::kRoomsPage);
    EXPECT_NEAR(ScreenCentreX("MapCanvas/Windows/Page_Rooms"), screenCentre, 1.0f);
    container->Dispose();
}

// The map scene converts points between its world camera and its overlay UI, page by page:
// the screen's centre is the centre of the map camera's view wherever the pager has moved it.
TEST(MapPagerBuilder, TheSceneConvertsPointsBetweenTheMapCameraAndTheUi) {
    engine::RegisterUiTypes();
    engine::RegisterRenderingTypes();
    engine::RegisterAnimationTypes();
    tween::RegisterTweenEnums();
    RegisterUiTypes();
    test::EngineWorld world;
    test::LogCapture log;
    auto* context = engine::GameObject::Create("SceneContext");
    auto* pagerInstaller = MapPagerBuilder::Build(*context);
    // Build returns only the pager's installer. The one for the point converter sits on the same
    // context object and is fetched from there, so Build has to come first.
    auto* pointsInstaller = context->GetComponent<UIAndWorldCameraPosExchangerInstaller>();
    ASSERT_NE(pointsInstaller, nullptr);
    auto container = di::Container::Create();
    container->Bind<IAPProductCatalog<ConsumableData>>()
        .FromInstance(engine::AssetLibrary::Instance().Load<KestrovaIAPProductCatalog>(
            KestrovaIAPProductCatalog::kAssetKey))
        .AsSingle();
    container->Bind<AudioController>().To<SilentAudioController>().AsSingle();
    container->Bind<di::SignalBus>().AsSingle();
    // Both installers fill the same container before it is built, so the pager and the converter
    // can be resolved side by side.
    pointsInstaller->InstallBindings(*container);
    pagerInstaller->InstallBindings(*container);
    container->Build();
    for (auto* component : engine::Runtime::Current()->FindObjectsOfType<engine::Behaviour>())
        container->InjectObject(*component);
    world.RunFrame();

    auto exchanger = container->Resolve<UIAndWorldCameraPosExchanger>();
    ASSERT_TRUE(exchanger);
    engine::Camera* mapCamera = exchanger->GetMainCamera();
    ASSERT_NE(mapCamera, nullptr);
    EXPECT_EQ(mapCamera->gameObject()->name(), MapPagerBuilder::kCameraName);
    EXPECT_EQ(container->Resolve<engine::Camera>().get(), mapCamera);
    ASSERT_NE(exchanger->GetUICamera(), nullptr);
    // The whole list is compared, so a second listed camera of any kind fails the test, although
    // the converter does hold a UI camera.
    EXPECT_EQ(engine::Camera::allCameras(), std::vector<engine::Camera*>{mapCamera})
        << "the UI camera draws nothing";
    EXPECT_EQ(ErrorsButTheCarousels(log), 0) << testing::PrintToString(log.Messages());

    const engine::Vector3 screenCentre(static_cast<float>(engine::Screen::width()) / 2.0f,
                                       static_cast<float>(engine::Screen::height()) / 2.0f, 0.0f);
    // The axes are compared one by one with a small tolerance, since the conversions go through
    // floating-point arithmetic and would rarely match exactly.
    auto expectNear = [](engine::Vector3 a, engine::Vector3 b) {
        EXPECT_NEAR(a.x, b.x, 0.01f);
        EXPECT_NEAR(a.y, b.y, 0.01f);
        EXPECT_NEAR(a.z, b.z, 0.01f);
    };
    auto pager = container->Resolve<SliderMenuController>();
    std::vector<float> centres;
    // The order matters to the last check: centres[0] belongs to the map page and centres[1] to
    // the shop page.
    for (int page : {MapPagerBuilder::kMapPage, MapPagerBuilder::kShopPage}) {
        SCOPED_TRACE(page);
        pager->SlideScreen(page);
        world.RunSeconds(1.0);
        // The view's centre is read again for each page, after the slide. Two conversions must
        // lead from the screen's centre to it and the third back again, so both directions are
        // covered.
        const engine::Vector3 viewCentre = exchanger->FindCenterOfScreen(mapCamera);
        expectNear(exchanger->ConvertUIToWorldCameraPos(screenCentre), viewCentre);
        expectNear(exchanger->ConvertUIWorldToWorldCameraPos(screenCentre), viewCentre);
        expectNear(exchanger->ConvertWorldToUICameraPos(viewCentre), screenCentre);
        centres.push_back(viewCentre.x);
    }
    // If both pages had the same centre, the loop would have tested one point twice and proved
    // nothing about moving between pages.
    EXPECT_NE(centres[0], centres[1]) << "the pages lie apart";
    container->Dispose();
}

}  // namespace
}  // namespace pev
