// Fitting the play area to phones and tablets, and the UI-to-world conversion.
#include <gtest/gtest.h>

#include <memory>

#include "gameplay/board/camera_holder.h"
#include "gameplay/board/camera_installer.h"
#include "gameplay/board/camera_zoom_handler.h"
#include "gameplay/board/gameplay_area_controller.h"
#include "gameplay/board/gameplay_area_installer.h"
#include "gameplay/board/gameplay_walls_position_handler.h"
#include "gameplay/board/platform_handler.h"
#include "gameplay/board/ui_holder.h"
#include "gameplay/board/ui_holder_installer.h"
#include "gameplay/board/ui_position_to_world_position_helper.h"
#include "platform/di/container.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math/quaternion.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/screen.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

// Sets the global screen for one scope. The destructor restores the defaults even when a failed
// assertion leaves the test early.
struct ScreenScope {
    ScreenScope(int w, int h, float dpi) {
        engine::Screen::SetResolution(w, h);
        engine::Screen::SetDpi(dpi);
    }
    ~ScreenScope() { engine::Screen::ResetToDefaults(); }
};

// A board as the level builds it: a camera straight down at x 0, walls one unit wide with
// the right one first at x 5, a holder bar at height 1 and the booster bar's end anchor.
class PlayAreaTest : public ::testing::Test {
  protected:
    // Needs the screen to be set first, because the UI camera and the booster anchor are placed
    // from its current width and height.
    void Build(float cameraSize) {
        auto* camGo = GameObject::Create("GameplayCamera");
        camGo->transform()->SetPosition({0, 30, 0});
        camGo->transform()->SetRotation(engine::Quaternion::Euler(90, 0, 0));
        gameplayCamera = camGo->AddComponent<engine::Camera>();
        gameplayCamera->SetOrthographic(true);
        gameplayCamera->SetOrthographicSize(cameraSize);
        const float w = static_cast<float>(engine::Screen::width());
        const float h = static_cast<float>(engine::Screen::height());
        auto* uiGo = GameObject::Create("UICamera");
        uiGo->transform()->SetPosition({w / 2, h / 2, -10});
        uiCamera = uiGo->AddComponent<engine::Camera>();
        uiCamera->SetOrthographic(true);
        // Half the pixel height as the size, centred on the screen, makes one UI unit equal one
        // pixel.
        uiCamera->SetOrthographicSize(h / 2);
        holder = GameObject::Create("CameraHolder")->AddComponent<CameraHolder>();
        holder->_gameplayCamera = Ref<engine::Camera>(gameplayCamera);
        holder->_uiCamera = Ref<engine::Camera>(uiCamera);

        walls = GameObject::Create("Walls");
        left = Wall("Left", {-5, 2, 0}, {1, 4, 30});
        right = Wall("Right", {5, 2, 0}, {1, 4, 30});
        up = Wall("Up", {0, 2, 8}, {30, 4, 1});
        down = Wall("Down", {0, 2, -6}, {30, 4, 1});
        bar = GameObject::Create("HolderBar");
        bar->transform()->SetPosition({0, 1, -8});
        auto* anchors = GameObject::CreateUI("Anchors");
        boosterEnd = static_cast<engine::RectTransform*>(
            GameObject::CreateUI("BottomBoosterEnd", anchors->transform())->transform());
        // On a 1080 x 1920 screen this is pixel (540, 192).
        boosterEnd->SetPosition({w * 0.5f, h * 0.1f, 0});

        auto* context = GameObject::Create("Context");
        auto* cameraInstaller = context->AddComponent<CameraInstaller>();
        // The installers' references have to be filled in before InstallBindings is called on them
        // below.
        cameraInstaller->cameraHolder = Ref<CameraHolder>(holder);
        auto* uiInstaller = context->AddComponent<UIHolderInstaller>();
        uiInstaller->bottomBoosterEndTransform = Ref<engine::RectTransform>(boosterEnd);
        auto* area = context->AddComponent<GameplayAreaInstaller>();
        area->platformGo = Ref<GameObject>(bar);
        area->leftWallTransform = Ref<engine::Transform>(left);
        area->rightWallTransform = Ref<engine::Transform>(right);
        area->upWallTransform = Ref<engine::Transform>(up);
        area->downWallTransform = Ref<engine::Transform>(down);
        area->gameplayWallTransform = Ref<engine::Transform>(walls->transform());
        container = di::Container::Create();
        cameraInstaller->InstallBindings(*container);
        uiInstaller->InstallBindings(*container);
        area->InstallBindings(*container);
        // Once the container is built the UI conversion works too: the last test uses it without a
        // call of its own to set the camera holder.
        container->Build();
    }
    ~PlayAreaTest() override {
        // The container may be null here, since the tablet test disposes of its own after each
        // case.
        if (container) container->Dispose();
        UIPositionToWorldPositionHelper::Initialize(nullptr);
    }

    // The parent stands at the origin with scale 1 while the walls are made, so world and local
    // positions agree until the parent is scaled.
    engine::Transform* Wall(const char* name, Vector3 at, Vector3 scale) {
        auto* t = GameObject::Create(name, walls->transform())->transform();
        t->SetPosition(at);
        t->SetLocalScale(scale);
        return t;
    }

    // Declared first so that it is destroyed last, after the container that refers to objects
    // living in it.
    test::EngineWorld world;
    engine::Camera* gameplayCamera = nullptr;
    engine::Camera* uiCamera = nullptr;
    CameraHolder* holder = nullptr;
    GameObject* walls = nullptr;
    engine::Transform* left = nullptr;
    engine::Transform* right = nullptr;
    engine::Transform* up = nullptr;
    engine::Transform* down = nullptr;
    GameObject* bar = nullptr;
    engine::RectTransform* boosterEnd = nullptr;
    std::shared_ptr<di::Container> container;
};

TEST(GameplayAreaControllerTest, TellsPhonesFromTablets) {
    struct Case {
        int w, h;
        float dpi;
        bool phone;
    };
    // A phone has to pass two tests, a short enough diagonal and a height more than 1.5 times the
    // width. The first two cases pass both. 1080 x 1620 is small enough but fails on shape, while
    // 1440 x 3200 has the shape and fails on size.
    for (const Case& c : {
             Case{1080, 2400, 400, true},           // 6.58 in, 2.22 : 1
             Case{1080, 1920, 420, true},           // the default screen
             Case{1536, 2048, 264, false},          // 9.70 in
             Case{1200, 1600, 2000.0f / 7, false},  // 7 in at 4:3: the aspect test fails
             Case{1080, 1620, 400, false},          // exactly 1.5 : 1 is not taller than 1.5
             Case{1440, 3200, 180, false},          // tall but 19.5 in
         }) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << "@" << c.dpi);
        ScreenScope screen(c.w, c.h, c.dpi);
        // The answer comes from the global screen alone, so no scene or container is needed here.
        EXPECT_EQ(GameplayAreaController::IsDevicePhone(), c.phone);
    }
    ScreenScope tablet(1536, 2048, 264);
    EXPECT_NEAR(GameplayAreaController::CalculateZoomRatio(), 1.24444f, 1e-4f);
}

TEST_F(PlayAreaTest, APhoneMovesTheWallsToTheScreenEdgesAndLeavesTheCamera) {
    ScreenScope screen(1080, 1920, 420);
    Build(10);
    container->Resolve<GameplayAreaController>()->FixGameplayArea();
    // The half width is 10 * 1080 / 1920 = 5.625. Adding half a wall, 0.5, and taking off 0.25
    // gives 5.875, which leaves the wall's inner face 0.25 inside the screen's edge.
    EXPECT_FLOAT_EQ(left->position().x, -5.875f);
    EXPECT_FLOAT_EQ(right->position().x, 5.875f);
    // The side walls moved by 5.875 - 5 = 0.875. The upper and lower walls move by 1.125 times
    // that, 0.984375, each away from the middle.
    EXPECT_FLOAT_EQ(up->position().z, 8 + 0.984375f);
    EXPECT_FLOAT_EQ(down->position().z, -6 - 0.984375f);
    // Each wall moves along one axis only: the side walls keep their height and the upper wall
    // keeps its x.
    EXPECT_FLOAT_EQ(left->position().y, 2);
    EXPECT_FLOAT_EQ(up->position().x, 0);
    EXPECT_FLOAT_EQ(gameplayCamera->orthographicSize(), 10);
    // Scaling the walls' parent belongs to the tablet path, so on a phone it stays at 1.
    EXPECT_EQ(walls->transform()->localScale(), (Vector3{1, 1, 1}));
}

TEST_F(PlayAreaTest, ATallPhoneMovesTheWallsOutFurther) {
    ScreenScope screen(1080, 2400, 400);
    Build(10);
    container->Resolve<GameplayAreaController>()->FixGameplayArea();
    // half width 4.5: the walls come in.
    EXPECT_FLOAT_EQ(right->position().x, 4.5f + 0.5f - 0.25f);
    EXPECT_FLOAT_EQ(left->position().x, -4.75f);
    // The side walls' shift is -0.25 this time, so the upper wall comes in as well, by 0.28125 to
    // 7.71875.
    EXPECT_FLOAT_EQ(up->position().z, 8 + (4.75f - 5) * 1.125f);
    EXPECT_FLOAT_EQ(gameplayCamera->orthographicSize(), 10);
}

TEST_F(PlayAreaTest, ATabletZoomsTheCameraAndEnlargesTheWalls) {
    struct Case {
        int w, h;
        float dpi;
        float size, expected;
    };
    // The first case expects the value half way between 14 and 14 / 1.24444 = 11.25, which is
    // 12.625. The last would give about 16.23 in the same way and is held at 16. The 1080 x 1920
    // cases count as tablets because 200 dpi makes the diagonal about 11 in.
    for (const Case& c : {
             Case{1536, 2048, 264, 14, 12.625f},
             Case{1080, 1920, 200, 10, 12},  // ratio 1: the size stays, then the floor
             Case{1080, 1920, 200, 20, 16},  // and the ceiling
             Case{1536, 2048, 264, 18, 16},
         }) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " size " << c.size);
        ScreenScope screen(c.w, c.h, c.dpi);
        Build(c.size);
        container->Resolve<GameplayAreaController>()->FixGameplayArea();
        EXPECT_NEAR(gameplayCamera->orthographicSize(), c.expected, 1e-4f);
        // The enlargement is the same 1.5 in all four cases, whatever the zoom ratio or the camera
        // size.
        EXPECT_EQ(walls->transform()->localScale(), (Vector3{1.5f, 1.5f, 1.5f}));
        EXPECT_FLOAT_EQ(right->localPosition().x, 5) << "the walls themselves stay";
        EXPECT_FLOAT_EQ(right->position().x, 7.5f) << "but their parent grew";
        container->Dispose();
        // An empty pointer tells the fixture's destructor that there is nothing left to dispose of
        // after the last case.
        container.reset();
    }
}

TEST_F(PlayAreaTest, TheHolderBarGoesUnderTheBoosterBarsEndAndKeepsItsHeight) {
    ScreenScope screen(1080, 1920, 420);
    Build(10);
    container->Resolve<GameplayAreaController>()->FixGameplayArea();
    // The anchor at pixel (540, 192) seen from the camera at height 3: the middle, 0.8 of the
    // way down the lower half.
    const Vector3 p = bar->transform()->position();
    // FixGameplayArea has placed the bar as well, with no separate call to the platform handler.
    EXPECT_NEAR(p.x, 0, 1e-3f);
    EXPECT_NEAR(p.z, -8.0f, 1e-3f);
    // The conversion works at height 3, but only its x and z reach the bar, which keeps the height
    // of 1 it was built with.
    EXPECT_FLOAT_EQ(p.y, 1);

    // Pixel (810, 480) is half way from the middle to the right edge, so x is 0.5 * 5.625 =
    // 2.8125. It is also half way down the lower half, so z is -5.
    boosterEnd->SetPosition({1080 * 0.75f, 1920 * 0.25f, 0});
    // The anchor is read afresh on each call, so the bar follows an anchor that moved after the
    // first placement.
    container->Resolve<PlatformHandler>()->SetPlatformPosition();
    EXPECT_NEAR(bar->transform()->position().x, 2.8125f, 1e-3f);
    EXPECT_NEAR(bar->transform()->position().z, -5.0f, 1e-3f);
    EXPECT_FLOAT_EQ(bar->transform()->position().y, 1);
}

TEST_F(PlayAreaTest, TheConversionGivesItsInputBackWithoutBothCameras) {
    ScreenScope screen(1080, 1920, 420);
    Build(10);
    const Vector3 ui{540, 960, 0};
    // The middle of the screen lies under the camera at x 0 and z 0, and the second argument
    // becomes the height of the result.
    const Vector3 centre = UIPositionToWorldPositionHelper::ConvertUIPositionToWorldPosition(ui, 3);
    EXPECT_NEAR(centre.x, 0, 1e-3f);
    EXPECT_NEAR(centre.y, 3, 1e-3f);
    EXPECT_NEAR(centre.z, 0, 1e-3f);

    // The helper sees this change without a new Initialize, so it reads the cameras from the
    // holder at each call. With one missing, the UI position comes back unchanged.
    holder->_uiCamera = {};
    EXPECT_EQ(UIPositionToWorldPositionHelper::ConvertUIPositionToWorldPosition(ui, 3), ui);
    // The UI camera is put back first, so that the next check has only the gameplay camera
    // missing.
    holder->_uiCamera = Ref<engine::Camera>(uiCamera);
    holder->_gameplayCamera = {};
    EXPECT_EQ(UIPositionToWorldPositionHelper::ConvertUIPositionToWorldPosition(ui, 3), ui);
    // A null holder is accepted and gives the same fallback as a missing camera. The fixture's
    // destructor relies on this call too.
    UIPositionToWorldPositionHelper::Initialize(nullptr);
    EXPECT_EQ(UIPositionToWorldPositionHelper::ConvertUIPositionToWorldPosition(ui, 3), ui);
}

}  // namespace
}  // namespace pev
