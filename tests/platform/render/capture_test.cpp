// Draws small scenes in a hidden window under a virtual display and checks the pixels.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/engine/application.h"
#include "platform/engine/camera.h"
#include "platform/engine/input.h"
#include "platform/engine/rendering/image_codec.h"
#include "platform/engine/rendering/light.h"
#include "platform/engine/rendering/material.h"
#include "platform/engine/rendering/renderer.h"
#include "platform/engine/rendering/screen_capture.h"
#include "platform/engine/rendering/sprite.h"
#include "platform/engine/screen.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_system.h"
#include "platform/render/built_in_meshes.h"
#include "platform/render/presenter.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev::render {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Window 300 x 480: the 1080 x 1920 screen is drawn 270 x 480 with 15 px bars at the sides.
constexpr int kWinW = 300, kWinH = 480;
// The height gives the same factor (480 / 1920 = 0.25), so one scale serves both axes: logical
// (540, 900) is picture pixel (135, 225).
constexpr float kScale = 270.0f / 1080.0f;

// Runs the engine against a real window. The presenter is shared by the suite, while the engine
// world and the physics system are new for each test and are hooked up in SetUp. A test builds its
// scene with the Make helpers, calls Capture to run a frame and read the picture back, then
// samples that picture through At in logical 1080 x 1920 coordinates.
class CaptureTest : public ::testing::Test {
  protected:
    // One window for the suite: opening one costs most of a test's time.
    static void SetUpTestSuite() {
        presenter_ = std::make_unique<Presenter>();
        WindowOptions opts;
        opts.width = kWinW;
        opts.height = kWinH;
        opts.vsync = false;
        opts.hidden = true;
        // A null presenter_ is the mark for "no display": SetUp skips on it and TearDown checks
        // it.
        if (!presenter_->Open(opts)) presenter_.reset();
    }
    static void TearDownTestSuite() { presenter_.reset(); }
    void SetUp() override {
        // Screen and Input are reached through static calls, so their state outlives a fixture and
        // has to be reset for each test.
        engine::Screen::ResetToDefaults();
        engine::Input::Reset();
        if (!presenter_) {
            GTEST_SKIP() << "No display could be opened (run under xvfb-run): window tests skipped";
        }
        // Pumping first moves what the window system still holds into SDL's queue; the flush then
        // empties it. The other way round, leftovers from opening the window or from an earlier
        // test could reach this one.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        presenter_->AttachTo(world_.App().Loop());
        physics_.AttachTo(world_.App().Loop(), world_.Runtime());
    }
    void TearDown() override {
        // The presenter lives on after world_ is destroyed with the fixture, so it has to let go
        // of this test's loop while that loop still exists. TearDown also runs after a skipped
        // SetUp, hence the null check.
        if (presenter_) presenter_->Detach();
        engine::Input::Reset();
    }

    // Draws a frame and keeps its picture in the build folder.
    std::unique_ptr<engine::Texture2D> Capture(const std::string& name) {
        // The frame has to run first, because the capture reads what it drew.
        world_.RunFrame();
        auto tex = engine::ScreenCapture::CaptureScreenshotAsTexture();
        if (tex) {
            const char* dir = std::getenv("PEV_CAPTURE_DIR");
            // An unset and an empty variable both fall back to a folder relative to the working
            // directory.
            const std::filesystem::path folder = dir && *dir ? dir : "render-captures";
            std::filesystem::create_directories(folder);
            engine::DecodedImage img{tex->width(), tex->height(), tex->GetRawRGBA()};
            std::string error;
            engine::ImageCodec::WriteFile((folder / (name + ".png")).string(), img, error);
        }
        return tex;
    }
    // Turns a logical point into a picture pixel. The picture holds just the 270 px wide screen
    // without the bars, so no 15 px offset is added, and y grows upwards in both, so nothing is
    // flipped. The cast truncates: x from 540 up to just under 544 all read pixel 135.
    static Color At(const engine::Texture2D& tex, Vector2 logical) {
        return tex.GetPixel(static_cast<int>(logical.x * kScale),
                            static_cast<int>(logical.y * kScale));
    }
    engine::Camera* MakeCamera(Vector3 pos, Vector3 target) {
        GameObject* go = GameObject::Create("Main Camera");
        // The tag marks this as the main camera, which TapProbe looks up through Camera::main().
        go->SetTag(engine::Camera::kMainCameraTag);
        go->transform()->SetPosition(pos);
        // Must follow SetPosition, since the direction to the target depends on where the camera
        // stands.
        go->transform()->LookAt(target);
        auto* cam = go->AddComponent<engine::Camera>();
        // A solid black background makes pixels that no mesh covers read as zero, which the colour
        // checks count on.
        cam->SetClearFlags(engine::Camera::ClearFlags::SolidColor);
        cam->SetBackgroundColor(Color(0, 0, 0, 1));
        return cam;
    }
    engine::MeshRenderer* MakeMesh(const std::string& shape, Vector3 pos, Vector3 scale, Color c) {
        GameObject* go = GameObject::Create(shape);
        go->transform()->SetPosition(pos);
        go->transform()->SetLocalScale(scale);
        auto* mr = go->AddComponent<engine::MeshRenderer>();
        mr->SetMeshName(shape);
        // The colour is set on this one renderer through a property block, so no Material has to
        // be created and kept alive for each mesh.
        engine::MaterialPropertyBlock block;
        block.SetColor(engine::Material::kColorProperty, c);
        mr->SetPropertyBlock(block);
        return mr;
    }
    engine::Canvas* MakeCanvas(const std::string& name, int order) {
        GameObject* go = GameObject::CreateUI(name);
        auto* canvas = go->AddComponent<engine::Canvas>();
        // Canvases with a higher order are drawn over lower ones, whatever order they were made
        // in.
        canvas->SetSortingOrder(order);
        // Lets pointer events find the graphics on this canvas, which the button test needs.
        go->AddComponent<engine::GraphicRaycaster>();
        return canvas;
    }
    // Places an element by its rectangle in canvas units. Both anchors and the pivot sit at (0,
    // 0), so the anchored position is the lower left corner measured from the canvas's own, and
    // the size delta is the plain size. The numbers therefore match those given to At: {100, 1200,
    // 400, 300} covers x 100 to 500 and y 1200 to 1500.
    template <typename T>
    T* ElementAt(engine::Canvas* canvas, const std::string& name, engine::Rect r) {
        GameObject* go = GameObject::CreateUI(name, canvas->transform());
        auto* rt = go->rectTransform();
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta(r.size());
        rt->SetAnchoredPosition(r.position());
        return go->AddComponent<T>();
    }
    // Only queues the event; nothing reacts until the next RunFrame. The coordinates are window
    // pixels with y counted down from the top, and every type but motion is filled in as a left
    // button event.
    void PushMouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        // SDL copies the event into its queue, so the local may go out of scope.
        SDL_PushEvent(&e);
    }
    // A click at a logical point, sent as window mouse events through the presenter.
    void ClickLogical(Vector2 p) {
        // Adds the left bar and flips y, as window rows count downwards: (540, 900) becomes x = 15
        // + 135 = 150 and y = 480 - 225 = 255.
        const int x = 15 + static_cast<int>(p.x * kScale);
        const int y = kWinH - static_cast<int>(p.y * kScale);
        PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
        // A frame between press and release lets the press be handled while the button is still
        // down.
        world_.RunFrame();
        PushMouse(SDL_MOUSEBUTTONUP, x, y);
        world_.RunFrame();
    }

    // Declared before physics_, so it is built first and destroyed last; physics_ is attached to
    // its loop and runtime.
    test::EngineWorld world_;
    physics::PhysicsSystem physics_;
    // Null when no display could be opened.
    static inline std::unique_ptr<Presenter> presenter_;
};

// The thresholds leave room for shading: a red dimmed to 0.6 still passes.
bool IsRed(Color c) {
    return c.r > 0.5f && c.g < 0.2f && c.b < 0.2f;
}
// Asks for nearly equal channels at any brightness above 0.2, so shading may darken a grey surface
// but the black background does not pass.
bool IsGrey(Color c) {
    return c.r > 0.2f && std::abs(c.r - c.g) < 0.05f && std::abs(c.r - c.b) < 0.05f;
}

TEST_F(CaptureTest, RedBoxOnGreyFloorShowsWhereTheCameraPutsIt) {
    engine::Camera* cam = MakeCamera({0, 6, -8}, {0, 0, 0});
    MakeMesh("plane", {0, 0, 0}, {1, 1, 1}, Color(0.5f, 0.5f, 0.5f, 1));
    MakeMesh("box", {2, 0.5f, 0}, {1, 1, 1}, Color::red());
    auto tex = Capture("red_box_on_floor");
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->width(), 270);
    EXPECT_EQ(tex->height(), 480);
    // Screen points come back in the logical units At takes, so the expected pixels follow from
    // the camera itself and not from fixed numbers.
    const Vector3 box = cam->WorldToScreenPoint({2, 0.5f, 0});
    const Vector3 floor = cam->WorldToScreenPoint({-2, 0, 0});
    // A point at floor height far ahead of the camera projects close to the horizon; 200 units
    // above it there is only background.
    const Vector3 sky = cam->WorldToScreenPoint({0, 0, 200});
    EXPECT_TRUE(IsRed(At(*tex, {box.x, box.y})));
    EXPECT_TRUE(IsGrey(At(*tex, {floor.x, floor.y})));
    // The camera stands at x = 0, so 1080 - box.x is the box's mirror image. Red there would mean
    // a picture flipped left to right.
    EXPECT_FALSE(IsRed(At(*tex, {1080 - box.x, box.y})));
    const Color top = At(*tex, {sky.x, sky.y + 200});
    EXPECT_LT(top.r + top.g + top.b, 0.05f) << "the camera's black background above the floor";
    const auto stats = presenter_->stats();
    // One call at least for each of the two meshes. A plain box takes 12 triangles, so a count
    // above that needs the floor as well.
    EXPECT_GE(stats.drawCalls, 2);
    EXPECT_GT(stats.triangles, 12);
}

TEST_F(CaptureTest, UiImageAndTextAppearInTheirRectangles) {
    engine::Canvas* canvas = MakeCanvas("Canvas", 0);
    auto* image = ElementAt<engine::Image>(canvas, "Green", {100, 1200, 400, 300});
    image->SetColor(Color(0, 1, 0, 1));
    auto* text = ElementAt<engine::Text>(canvas, "Label", {100, 400, 880, 300});
    text->SetText("Hello <color=#FF0000>red</color>");
    text->SetFontSize(120);
    auto tex = Capture("ui_image_and_text");
    ASSERT_NE(tex, nullptr);
    // The middle of the image; the point at x = 700 further down is past its right edge at 500.
    const Color inside = At(*tex, {300, 1350});
    EXPECT_GT(inside.g, 0.9f);
    EXPECT_LT(inside.r, 0.1f);
    const Color outside = At(*tex, {700, 1350});
    EXPECT_LT(outside.g, 0.1f);
    // White glyphs inside the label's rectangle (upper left aligned), red ones further
    // right, and nothing below it.
    int white = 0, red = 0, below = 0;
    // Four logical units are one picture pixel at scale 0.25, so the loops visit each pixel of the
    // rectangle once.
    for (int y = 400; y < 700; y += 4) {
        for (int x = 100; x < 980; x += 4) {
            const Color c = At(*tex, {static_cast<float>(x), static_cast<float>(y)});
            if (c.r > 0.6f && c.g > 0.6f && c.b > 0.6f) ++white;
            if (c.r > 0.6f && c.g < 0.2f) ++red;
        }
    }
    // Stops 20 units short of the label's lower edge at 400, so a pixel shared with that edge is
    // not counted.
    for (int y = 0; y < 380; y += 4)
        for (int x = 0; x < 1080; x += 4)
            if (At(*tex, {static_cast<float>(x), static_cast<float>(y)}).r > 0.3f) ++below;
    EXPECT_GT(white, 20);
    EXPECT_GT(red, 10);
    EXPECT_EQ(below, 0);
}

// Texts in each script draw their own glyphs (no missing-glyph warning) inside their
// rectangles.
TEST_F(CaptureTest, TextsOfEveryScriptDrawInsideTheirRectangles) {
    // Has to exist before the frame is drawn, so that glyph warnings logged while drawing are
    // caught.
    test::LogCapture log;
    engine::Canvas* canvas = MakeCanvas("Canvas", 0);
    struct Label {
        const char* text;
        engine::Rect rect;
    };
    // The rectangles are 200 high and start 250 apart, which leaves a gap of 50 between
    // neighbours.
    const Label labels[] = {{"Полный", {40, 1650, 1000, 200}},
                            {"الأرواح ممتلئة", {40, 1400, 1000, 200}},
                            {"ライフが満タン", {40, 1150, 1000, 200}},
                            {"生命已满", {40, 900, 1000, 200}},
                            {"생명 가득", {40, 650, 1000, 200}}};
    for (const Label& l : labels) {
        auto* t = ElementAt<engine::Text>(canvas, l.text, l.rect);
        t->SetText(l.text);
        t->SetFontSize(110);
        t->SetAlignment(engine::TextAnchor::MiddleCenter);
    }
    auto tex = Capture("texts_of_every_script");
    ASSERT_NE(tex, nullptr);
    for (const Label& l : labels) {
        // Counts bright pixels among 250 x 50 = 12500 samples; more than 40 shows that something
        // was drawn without depending on the exact glyph shapes.
        int lit = 0;
        for (float y = l.rect.y; y < l.rect.y + l.rect.height; y += 4)
            for (float x = l.rect.x; x < l.rect.x + l.rect.width; x += 4)
                if (At(*tex, {x, y}).r > 0.6f) ++lit;
        EXPECT_GT(lit, 40) << l.text;
    }
    int lost = 0;  // nothing between the labels' rectangles
    // Row 1870 lies 20 above the top label, which ends at 1650 + 200 = 1850, and row 600 lies 50
    // below the lowest one.
    for (float x = 0; x < 1080; x += 4)
        if (At(*tex, {x, 1870}).r > 0.3f || At(*tex, {x, 600}).r > 0.3f) ++lost;
    EXPECT_EQ(lost, 0);
    EXPECT_FALSE(log.Contains("Font: no glyph for"));
}

TEST_F(CaptureTest, SpriteImagesShowTheirPixelsAndAMissingPictureShowsMagenta) {
    // One red pixel on the left and one blue on the right. Stretched over x 100 to 900 they meet
    // at 500, and the samples at 200 and 800 stay well clear of that seam.
    engine::Texture2D checker(2, 1);
    checker.SetPixel(0, 0, Color(1, 0, 0, 1));
    checker.SetPixel(1, 0, Color(0, 0, 1, 1));
    auto sprite = engine::Sprite::Create(&checker, {0, 0, 2, 1}, {0.5f, 0.5f}, 100);
    engine::Texture2D missing(4, 4);
    // The path does not exist, so the load fails, and the texture is then used for a sprite all
    // the same.
    missing.LoadImageFile("/nonexistent/room.png");
    auto placeholder = engine::Sprite::Create(&missing, {0, 0, 4, 4}, {0.5f, 0.5f}, 100);
    engine::Canvas* canvas = MakeCanvas("Canvas", 0);
    // The image is given a plain pointer; the sprite and its texture stay owned by this test and
    // live until after the capture.
    ElementAt<engine::Image>(canvas, "Checker", {100, 100, 800, 400})->SetSprite(sprite.get());
    ElementAt<engine::Image>(canvas, "Room", {100, 1000, 400, 400})->SetSprite(placeholder.get());
    auto tex = Capture("sprites");
    ASSERT_NE(tex, nullptr);
    EXPECT_TRUE(IsRed(At(*tex, {200, 300})));
    EXPECT_GT(At(*tex, {800, 300}).b, 0.9f);
    // The middle of the second image. Magenta is full red and blue without green.
    const Color m = At(*tex, {300, 1200});
    EXPECT_GT(m.r, 0.9f);
    EXPECT_LT(m.g, 0.1f);
    EXPECT_GT(m.b, 0.9f);
}

// A 30 x 30 sprite with a 10 px border: red frame, blue centre. Sliced into a large
// rectangle the frame keeps its size (10 canvas units per pixel at 10 pixels per unit) and
// only the centre stretches; drawn simple, the same sprite is three bands of a third each.
TEST_F(CaptureTest, ASlicedImageKeepsItsBordersAndStretchesItsCentre) {
    engine::Texture2D frame(30, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            // Pixels 10 to 19 in both directions are the centre, which matches the 10 px border
            // given to the sprite below.
            const bool centre = x >= 10 && x < 20 && y >= 10 && y < 20;
            frame.SetPixel(x, y, centre ? Color(0, 0, 1, 1) : Color(1, 0, 0, 1));
        }
    auto sprite =
        engine::Sprite::Create(&frame, {0, 0, 30, 30}, {0.5f, 0.5f}, 10, {10, 10, 10, 10});
    engine::Canvas* canvas = MakeCanvas("Canvas", 0);
    auto* sliced = ElementAt<engine::Image>(canvas, "Sliced", {100, 100, 880, 880});
    sliced->SetSprite(sprite.get());
    sliced->SetType(engine::Image::Type::Sliced);
    ElementAt<engine::Image>(canvas, "Simple", {100, 1100, 600, 600})->SetSprite(sprite.get());
    auto tex = Capture("sliced");
    ASSERT_NE(tex, nullptr);
    EXPECT_TRUE(IsRed(At(*tex, {150, 540})));  // inside the left border (100 units)
    // Sliced, the left border covers x 100 to 200 and the centre runs on to 880. Drawn simple, the
    // left third would reach 100 + 880 / 3, about 393, so this point would be red.
    EXPECT_GT(At(*tex, {300, 540}).b, 0.9f);   // the centre, well past where a third would end
    EXPECT_GT(At(*tex, {800, 540}).b, 0.9f);
    // The right border covers 880 to 980.
    EXPECT_TRUE(IsRed(At(*tex, {940, 540})));
    // 600 units in three bands of 200 put the left one at x 100 to 300, and y = 1400 is half way
    // up.
    EXPECT_TRUE(IsRed(At(*tex, {250, 1400})));  // simple: the left third is border
}

// The item kinds' own meshes are drawn (each in its colour where the camera looks at it).
TEST_F(CaptureTest, TheItemKindMeshesAreDrawn) {
    MakeCamera({0, 0, -10}, {0, 0, 0});
    const char* shapes[] = {"roundedbox", "gem", "star", "ring"};
    // The centres land at x = -3, -1, 1 and 3, evenly spread around the camera's axis.
    for (int i = 0; i < 4; ++i) {
        auto* mr =
            MakeMesh(shapes[i], {-3.0f + 2.0f * i, 0, 0}, {1.5f, 1.5f, 1.5f}, Color(1, 0, 0, 1));
        // The ring lies flat; stand it up to face the camera.
        if (i == 3) mr->transform()->SetRotation(engine::Quaternion::Euler(90, 0, 0));
    }
    test::LogCapture log;
    auto tex = Capture("item_kind_meshes");
    ASSERT_NE(tex, nullptr);
    EXPECT_FALSE(log.Contains("Unknown mesh"));
    int red = 0;
    // A column counts once if either row is red. The second row, 10 px higher, picks up columns
    // that a shape leaves open at its middle height, such as the hole of the ring.
    for (int x = 0; x < tex->width(); ++x)
        if (IsRed(tex->GetPixel(x, tex->height() / 2)) ||
            IsRed(tex->GetPixel(x, tex->height() / 2 + 10)))
            ++red;
    // Four shapes across the middle row, each several pixels wide.
    EXPECT_GT(red, 40);
}

// Back faces are culled: every solid shows its near side from the front and from behind,
// lit by a light shining along the view (a wrong winding would leave only its unlit far
// side, or nothing, on screen).
TEST_F(CaptureTest, EverySolidShowsFromInFrontAndFromBehind) {
    // Each pass builds its own camera, light and solids, first at z = -10 and then at z = 10, with
    // both looking at the origin.
    for (const float side : {-10.0f, 10.0f}) {
        SCOPED_TRACE(side);
        engine::Camera* cam = MakeCamera({0, 2, side}, {0, 0, 0});
        GameObject* sun = GameObject::Create("Sun");
        sun->AddComponent<engine::Light>();
        // The light gets the camera's position and target, so the faces turned to the camera are
        // the lit ones.
        sun->transform()->SetPosition({0, 2, side});
        sun->transform()->LookAt({0, 0, 0});
        std::vector<engine::MeshRenderer*> made;
        for (int i = 0; i < BuiltInMeshes::kCount; ++i) {
            // Open shapes such as the plane have one side only and would rightly vanish from
            // behind.
            if (!BuiltInMeshes::IsClosed(i)) continue;
            // Counts the solids made so far and not i, so skipped shapes leave no gap: x = -4.5,
            // -3.5 and so on.
            const float x = -4.5f + static_cast<float>(made.size());
            made.push_back(MakeMesh(BuiltInMeshes::kNames[i], {x, 0, 0}, {0.8f, 0.8f, 0.8f},
                                    Color(1, 0, 0, 1)));
        }
        auto tex = Capture(side < 0 ? "solids_in_front" : "solids_behind");
        ASSERT_NE(tex, nullptr);
        for (engine::MeshRenderer* mr : made) {
            // Projecting through this pass's camera takes care of left and right changing places
            // when seen from behind.
            const Vector3 p = cam->WorldToScreenPoint(mr->transform()->position());
            int red = 0;
            // Samples a 7 x 7 grid, -12 to 12 in steps of 4, one picture pixel apart. Asking for
            // more than 3 red ones of 49 leaves room for shapes with a hole in the middle.
            for (float dx = -12; dx <= 12; dx += 4)
                for (float dy = -12; dy <= 12; dy += 4)
                    red += IsRed(At(*tex, {p.x + dx, p.y + dy}));
            EXPECT_GT(red, 3) << mr->meshName();
        }
        // All of this pass has to be gone before the next one builds its own, or there would be
        // two main cameras, solids on top of each other and a light shining on the far side too.
        // The frame run afterwards comes before anything new is made.
        for (engine::MeshRenderer* mr : made) engine::Object::Destroy(mr->gameObject());
        engine::Object::Destroy(cam->gameObject());
        engine::Object::Destroy(sun);
        world_.RunFrame();
    }
}

// A camera draws only the layers of its culling mask.
TEST_F(CaptureTest, ACameraLeavesOutTheLayersItsMaskDoesNotHold) {
    engine::Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    // Every bit set except bit 8, so only the second box, moved to layer 8 below, is left out.
    cam->SetCullingMask(~(1 << 8));
    MakeMesh("box", {-2, 0, 0}, {1.5f, 1.5f, 1.5f}, Color::red());
    MakeMesh("box", {2, 0, 0}, {1.5f, 1.5f, 1.5f}, Color::red())->gameObject()->SetLayer(8);
    auto tex = Capture("culling_mask");
    ASSERT_NE(tex, nullptr);
    const Vector3 seen = cam->WorldToScreenPoint({-2, 0, 0});
    // "left" means left out: this is the box on layer 8, at x = 2. The other box shows that the
    // camera draws at all.
    const Vector3 left = cam->WorldToScreenPoint({2, 0, 0});
    EXPECT_TRUE(IsRed(At(*tex, {seen.x, seen.y})));
    EXPECT_FALSE(IsRed(At(*tex, {left.x, left.y})));
}

TEST_F(CaptureTest, CanvasOrderAndCanvasGroupAlphaShowInThePixels) {
    // Made first but sorted above the other.
    engine::Canvas* top = MakeCanvas("Top", 5);
    engine::Canvas* bottom = MakeCanvas("Bottom", 0);
    // Blue covers 200 to 600 and red 400 to 800 on both axes. They overlap from 400 to 600, which
    // is sampled at (500, 500), while (700, 700) is red alone.
    ElementAt<engine::Image>(top, "Blue", {200, 200, 400, 400})->SetColor(Color(0, 0, 1, 1));
    ElementAt<engine::Image>(bottom, "Red", {400, 400, 400, 400})->SetColor(Color(1, 0, 0, 1));
    auto* faded = ElementAt<engine::Image>(bottom, "Faded", {100, 1400, 300, 300});
    // The image keeps its default white, so half alpha over the black background gives 1 x 0.5 =
    // 0.5 in each channel.
    faded->gameObject()->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
    auto tex = Capture("canvas_order_and_alpha");
    ASSERT_NE(tex, nullptr);
    const Color overlap = At(*tex, {500, 500});
    EXPECT_GT(overlap.b, 0.9f);
    EXPECT_LT(overlap.r, 0.1f);
    EXPECT_GT(At(*tex, {700, 700}).r, 0.9f);
    const Color half = At(*tex, {250, 1550});
    EXPECT_NEAR(half.r, 0.5f, 0.05f);
    EXPECT_NEAR(half.g, 0.5f, 0.05f);
}

// A RectMask2D (a scroll list's viewport) clips what lies below it: a row wider than the
// mask shows only inside it, and what is drawn after the mask is not clipped.
TEST_F(CaptureTest, AMaskClipsWhatLiesBelowItToItsRectangle) {
    engine::Canvas* canvas = MakeCanvas("Canvas", 0);
    auto* viewport = ElementAt<engine::RectMask2D>(canvas, "Viewport", {300, 300, 400, 400});
    GameObject* row = GameObject::CreateUI("Row", viewport->transform());
    row->rectTransform()->SetAnchorMin({0, 0});
    row->rectTransform()->SetAnchorMax({0, 0});
    row->rectTransform()->SetPivot({0, 0});
    row->rectTransform()->SetSizeDelta({800, 200});
    row->rectTransform()->SetAnchoredPosition({-200, 100});
    row->AddComponent<engine::Image>()->SetColor(Color(1, 0, 0, 1));
    ElementAt<engine::Image>(canvas, "After", {100, 1200, 800, 200})->SetColor(Color(0, 1, 0, 1));
    auto tex = Capture("mask_clips");
    ASSERT_NE(tex, nullptr);
    EXPECT_TRUE(IsRed(At(*tex, {500, 500})));
    for (const Vector2 outside : {Vector2{200, 500}, Vector2{800, 500}})
        EXPECT_LT(At(*tex, outside).r, 0.1f) << outside.x;
    EXPECT_GT(At(*tex, {150, 1300}).g, 0.9f);
    EXPECT_GT(At(*tex, {850, 1300}).g, 0.9f);
}

TEST_F(CaptureTest, ClickOnADrawnButtonPressesIt) {
    // Pointer events reach the button through the event system, so one must exist before the first
    // click.
    engine::EventSystem::EnsureExists();
    engine::Canvas* canvas = MakeCanvas("Canvas", 0);
    auto* image = ElementAt<engine::Image>(canvas, "Play", {300, 800, 480, 200});
    image->SetColor(Color(1, 0.8f, 0, 1));
    auto* button = image->gameObject()->AddComponent<engine::Button>();
    int clicks = 0;
    auto sub = button->onClick.Subscribe([&] { ++clicks; });
    auto tex = Capture("button");
    ASSERT_NE(tex, nullptr);
    // Checked before any click, so a failure tells a drawing fault from an input one.
    ASSERT_GT(At(*tex, {540, 900}).g, 0.7f) << "the button is drawn where it is clicked";
    // Level with the button but left of its edge at 300, so a click that ignored the rectangle
    // would be counted here.
    ClickLogical({100, 900});
    EXPECT_EQ(clicks, 0);
    ClickLogical({540, 900});
    EXPECT_EQ(clicks, 1);
    // A press on the letterbox bar is no tap at all.
    PushMouse(SDL_MOUSEBUTTONDOWN, 5, 200);
    world_.RunFrame();
    // Window x = 5 is inside the left bar, which is 15 px wide.
    EXPECT_FALSE(engine::Input::GetMouseButton(0));
    // The release is sent as well, so the press is not left without its partner in the queue's
    // history.
    PushMouse(SDL_MOUSEBUTTONUP, 5, 200);
    world_.RunFrame();
}

TEST_F(CaptureTest, WindowFocusMinimiseAndCloseReachTheApplication) {
    std::vector<std::string> seen;
    auto focus = engine::Application::focusChanged().Subscribe(
        [&](bool f) { seen.push_back(f ? "focus" : "blur"); });
    auto pause = engine::Application::pauseChanged().Subscribe(
        [&](bool p) { seen.push_back(p ? "pause" : "resume"); });
    // The four events are queued together and handled in one frame, so the test also covers their
    // order: lost focus gives "blur", minimised "pause", restored "resume" and gained focus
    // "focus".
    for (Uint8 ev : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED,
                     SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = ev;
        SDL_PushEvent(&e);
    }
    world_.RunFrame();
    // The window system may add focus events of its own; ours arrive in order among them.
    std::size_t at = 0;
    // Looks for the four words as a subsequence, and at never moves back, so each must come after
    // the one before. With focus, blur, pause, resume, focus seen, the matches are entries 1, 2, 3
    // and 4. Once a word is missing, at stays past the end and the later words fail too.
    for (const char* want : {"blur", "pause", "resume", "focus"}) {
        while (at < seen.size() && seen[at] != want) ++at;
        EXPECT_LT(at, seen.size()) << want;
        ++at;
    }

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    world_.RunFrame();
    EXPECT_TRUE(engine::Application::QuitRequested());
    // The request is static state and would otherwise still be set for whatever runs next.
    engine::Application::ResetQuitRequest();
}

// Casts the primary pointer's ray into the world when it goes down.
class TapProbe : public engine::Behaviour {
  public:
    // Name of the object last hit; empty until a ray hits something, as a miss leaves it
    // unchanged.
    std::string hit;

  protected:
    void Update() override {
        // True just in the frame where the press arrives, so holding the button does not cast
        // again.
        if (!engine::Input::GetMouseButtonDown(0)) return;
        physics::RaycastHit h;
        // Needs a main camera in the scene, as the pointer is turned into a ray through it.
        const engine::Ray ray =
            engine::Camera::main()->ScreenPointToRay(engine::Input::mousePosition());
        if (physics::Physics::Raycast(ray, h)) hit = h.collider->gameObject()->name();
    }
};

TEST_F(CaptureTest, ClickOnADrawnItemHitsItsCollider) {
    engine::Camera* cam = MakeCamera({0, 8, -6}, {0, 0, 0});
    // The boxes mirror each other around x = 0, so a click flipped left to right would report
    // "Left" and fail the test.
    for (auto [name, x] : {std::pair{"Left", -2.0f}, std::pair{"Right", 2.0f}}) {
        auto* mr = MakeMesh("box", {x, 0.5f, 0}, {1, 1, 1}, Color(0.2f, 0.4f, 1, 1));
        mr->gameObject()->SetName(name);
        mr->gameObject()->AddComponent<physics::BoxCollider>();
    }
    auto* probe = GameObject::Create("Probe")->AddComponent<TapProbe>();
    auto tex = Capture("items");
    ASSERT_NE(tex, nullptr);
    const Vector3 right = cam->WorldToScreenPoint({2, 0.5f, 0});
    ASSERT_GT(At(*tex, {right.x, right.y}).b, 0.5f) << "the item is drawn where it is clicked";
    // Follows the whole path: window pixel, logical pointer position, camera ray, collider. The
    // probe reads the press during the first of the two frames.
    ClickLogical({right.x, right.y});
    EXPECT_EQ(probe->hit, "Right");
}

TEST_F(CaptureTest, HalfOpenTapToSeeMaskDarkensAroundAClearCircle) {
    engine::Canvas* board = MakeCanvas("Board", 0);
    ElementAt<engine::Image>(board, "Green", {0, 0, 1080, 1920})->SetColor(Color(0, 1, 0, 1));
    engine::Canvas* over = MakeCanvas("Mask", 10);
    auto* mask = ElementAt<engine::Image>(over, "TapToSeeMask", {0, 0, 1080, 1920});
    mask->SetColor(Color(0, 0, 0, 0));  // as the level builds it: the material's colour draws
    engine::Material material("UI/TapToSeeMask");
    material.SetColor(engine::Material::kColorProperty, Color(0, 0, 0, 0.7f));
    material.SetFloat("_GradientMask", 1);
    material.SetFloat("_CircleScale", 50);
    mask->SetMaterial(&material);
    auto tex = Capture("tap_to_see_mask_half_open");
    ASSERT_NE(tex, nullptr);
    EXPECT_GT(At(*tex, {540, 960}).g, 0.95f) << "the board shows through the hole";
    const Color corner = At(*tex, {20, 20});
    // Black at alpha 0.7 over full green leaves 1 x (1 - 0.7) = 0.3.
    EXPECT_NEAR(corner.g, 0.3f, 0.05f) << "and is darkened outside it";

    // The mask still points at this material, so the new value shows in the next frame without
    // setting it again. At 100 the centre is as dark as the corner was.
    material.SetFloat("_CircleScale", 100);
    tex = Capture("tap_to_see_mask_closed");
    ASSERT_NE(tex, nullptr);
    EXPECT_NEAR(At(*tex, {540, 960}).g, 0.3f, 0.05f);
    // The material is a local and is destroyed before the fixture's world, so the image must drop
    // its pointer first.
    mask->SetMaterial(nullptr);
}

}  // namespace
}  // namespace pev::render
