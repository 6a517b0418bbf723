/*
 * Checks how camera sizes and a map canvas are derived from the screen, the settings and other
 * cameras. CameraSizeSettings turns a screen width into an orthographic size, and CameraAdjuster
 * applies that to its camera in its first frame. The validator copies a size from one camera to
 * another as frames run, while the canvas scaler does its work as soon as it is added. Missing
 * parts are checked through the captured log.
 */
#include "foundation/camera/camera_adjuster.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/camera/camera_size_settings.h"
#include "foundation/camera/camera_size_validator.h"
#include "foundation/camera/map_canvas_init_scaler.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/screen.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

using engine::Camera;
using engine::GameObject;

class CameraAdjusterTest : public ::testing::Test {
  protected:
    // The resolution is static state of Screen, so one set by a test would otherwise carry over
    // into the next.
    void TearDown() override { engine::Screen::ResetToDefaults(); }

    test::EngineWorld world;
    std::unique_ptr<CameraSizeSettings> settings = std::make_unique<CameraSizeSettings>();
};

TEST_F(CameraAdjusterTest, SizeFollowsTheScreenWidth) {
    struct Case {
        float width;
        float size;
    };
    // Size falls linearly from 20 at width 320 to 5 at 1440 and is held at those ends outside the
    // range. Width 880 is halfway, (1440 - 880) / 1120 = 0.5, giving 5 + 15 * 0.5 = 12.5.
    const std::vector<Case> cases = {
        {320, 20}, {100, 20}, {2000, 5}, {1440, 5}, {1080, 5 + 15 * 360.0f / 1120.0f}, {880, 12.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(settings->CameraSizeFor(c.width), c.size, 1e-4) << c.width;
    EXPECT_NEAR(settings->CameraSizeFor(1080), 9.82f, 0.005f);

    // With equal bounds the interpolation would divide by zero; the result is the small size for
    // widths on either side of the bound.
    settings->maxResolutionWidth = settings->minResolutionWidth;
    for (float width : {100.0f, 320.0f, 2000.0f}) EXPECT_EQ(settings->CameraSizeFor(width), 5.0f);
}

TEST_F(CameraAdjusterTest, SizesItsCameraForTheCurrentScreenOnTheFirstFrame) {
    engine::Screen::SetResolution(320, 480);
    GameObject* go = GameObject::Create("Camera");
    Camera* camera = go->AddComponent<Camera>();
    camera->SetOrthographic(true);
    auto* adjuster = go->AddComponent<CameraAdjuster>();
    // The settings can still be assigned here because they are read in the first frame, whereas
    // the camera was already found during AddComponent.
    adjuster->cameraSettings = settings.get();
    EXPECT_EQ(adjuster->mainCamera.Get(), camera);
    EXPECT_EQ(camera->orthographicSize(), 5.0f);  // not before its first frame
    world.RunFrame();
    EXPECT_EQ(camera->orthographicSize(), 20.0f);

    // This call sizes for a width of 1080 although the screen is still set to 320, hence 9.82 and
    // not 20.
    adjuster->TestAdjustCameraSize();  // 1080 wide
    EXPECT_NEAR(camera->orthographicSize(), 9.82f, 0.005f);
}

TEST_F(CameraAdjusterTest, MissingPiecesAreLoggedAsErrors) {
    test::LogCapture logs;
    auto* lonely = GameObject::Create("NoCamera")->AddComponent<CameraAdjuster>();
    EXPECT_TRUE(logs.ContainsExact(CameraAdjuster::kCameraMissing));
    // The missing camera is reported during AddComponent, and the component turns itself off, so
    // the frame run below adds no second error for it.
    EXPECT_FALSE(lonely->enabled());

    GameObject* go = GameObject::Create("Camera");
    Camera* camera = go->AddComponent<Camera>();
    go->AddComponent<CameraAdjuster>();  // no settings
    world.RunFrame();
    EXPECT_TRUE(logs.ContainsExact("CameraAdjuster is missing required references."));
    EXPECT_EQ(camera->orthographicSize(), 5.0f);
    // One error for each of the two objects: the absent camera, then the absent settings.
    EXPECT_EQ(logs.Count(engine::LogType::Error), 2);
}

TEST_F(CameraAdjusterTest, ValidatorCopiesTheMainSizeEveryFrame) {
    Camera* main = GameObject::Create("Main")->AddComponent<Camera>();
    Camera* ui = GameObject::Create("UI")->AddComponent<Camera>();
    auto* validator = GameObject::Create("Validator")->AddComponent<CameraSizeValidator>();
    validator->_mainCamera = main;
    validator->_uiCamera = ui;
    main->SetOrthographicSize(12.0f);
    world.RunFrame();
    EXPECT_EQ(ui->orthographicSize(), 12.0f);
    main->SetOrthographicSize(7.5f);
    world.RunFrame();
    EXPECT_EQ(ui->orthographicSize(), 7.5f);

    // There is nothing to compare afterwards; the frame just has to run with the reference unset.
    validator->_uiCamera.Reset();  // an unset camera is skipped quietly
    world.RunFrame();
}

TEST_F(CameraAdjusterTest, MapCanvasTakesTheMainCamerasAspectTimesItsHeight) {
    GameObject* camGo = GameObject::Create("Main");
    // The tag and the aspect must be in place before the scaler is added, since it reads the main
    // camera then and no frame is run: 0.5 * 1000 = 500 wide, with the height kept.
    camGo->SetTag(Camera::kMainCameraTag);
    camGo->AddComponent<Camera>()->SetAspect(0.5f);

    GameObject* canvas = GameObject::CreateUI("MapCanvas");
    canvas->rectTransform()->SetSizeDelta({100.0f, 1000.0f});
    canvas->AddComponent<MapCanvasInitScaler>();
    EXPECT_FLOAT_EQ(canvas->rectTransform()->rect().width, 500.0f);
    EXPECT_FLOAT_EQ(canvas->rectTransform()->rect().height, 1000.0f);

    test::LogCapture logs;
    // An object made with Create instead of CreateUI has no rect to size, which is logged.
    GameObject::Create("NotUI")->AddComponent<MapCanvasInitScaler>();
    EXPECT_TRUE(logs.ContainsExact(MapCanvasInitScaler::kNoRect));
}

}  // namespace
}  // namespace pev
