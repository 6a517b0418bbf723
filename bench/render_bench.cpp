// One frame of a busy level scene under the window's renderer (llvmpipe where there is no
// GPU) at 540 x 960: 300 item meshes of mixed shapes and colours on a floor, and a full UI
// canvas of images and texts. The game's update and the render are timed apart and
// together; draw calls and triangles of the render are reported as counters.
// Run under a display: scripts/with-display build/release/bench/render_bench
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/engine/camera.h"
#include "platform/engine/clock.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rendering/light.h"
#include "platform/engine/rendering/renderer.h"
#include "platform/engine/runtime.h"
#include "platform/engine/time.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/render/built_in_meshes.h"
#include "platform/render/presenter.h"

namespace {

using namespace pev;
using engine::Color;
using engine::GameObject;

// Gives every item some per-frame work, as the pile's items have.
class Wobble : public engine::Behaviour {
  public:
    float phase = 0.0f;

  protected:
    void Update() override {
        // Both lines scale with the frame's delta: at the 1/60 s that Frame() advances, the turn
        // about y is 0.5 a frame.
        phase += engine::Time::deltaTime();
        transform()->Rotate({0, 30.0f * engine::Time::deltaTime(), 0});
    }
};

// The order of the members matters: the loop is built from the clock, and destruction runs
// backwards, so the presenter and the runtime go before the loop they may be attached to.
struct Level {
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    engine::FrameLoop loop{clock};
    engine::Runtime runtime;
    render::Presenter presenter;
    bool open = false;

    Level() {
        engine::FrameLoop::SetCurrent(&loop);
        runtime.AttachTo(loop);
        render::WindowOptions opts;
        opts.hidden = true;
        // With vsync on, a frame could wait for the display's refresh, and the timing would show
        // that wait instead of the work.
        opts.vsync = false;
        // A failure is only recorded: the scene is built either way, so the update can be timed
        // without a display.
        open = presenter.Open(opts);
        Build();
        // One untimed frame, so that the scene has been through the loop once before a benchmark
        // measures it.
        Frame();
    }
    // The loop is a member, so the global pointer to it must be cleared before it is destroyed.
    ~Level() { engine::FrameLoop::SetCurrent(nullptr); }

    void Build() {
        GameObject* camObj = GameObject::Create("Main Camera");
        camObj->SetTag(engine::Camera::kMainCameraTag);
        camObj->transform()->SetPosition({0, 14, -12});
        camObj->transform()->LookAt({0, 0, 0});
        camObj->AddComponent<engine::Camera>();
        GameObject::Create("Sun")->AddComponent<engine::Light>()->transform()->LookAt(
            {0.3f, -1, 0.4f});
        auto* floor = GameObject::Create("Floor")->AddComponent<engine::MeshRenderer>();
        floor->SetMeshName("plane");
        for (int i = 0; i < 300; ++i) {
            GameObject* item = GameObject::Create("Item" + std::to_string(i));
            // Four layers of 15 x 5 items: x from -7 to 7, y from 0.5 to 3.5, z from -3 to 1.8.
            // Item 237 lands at (5, 3.5, -3).
            item->transform()->SetPosition({static_cast<float>(i % 15) - 7.0f,
                                            0.5f + static_cast<float>(i / 75),
                                            static_cast<float>((i / 15) % 5) * 1.2f - 3.0f});
            item->transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
            auto* mr = item->AddComponent<engine::MeshRenderer>();
            mr->SetMeshName(render::BuiltInMeshes::kNames[i % 6]);
            engine::MaterialPropertyBlock block;
            // 37, 91 and 53 share no factor with 255, so the first 255 items all differ in colour;
            // item 255 starts the series again, with a different mesh from item 0.
            block.SetColor(engine::Material::kColorProperty,
                           Color((i * 37 % 255) / 255.0f, (i * 91 % 255) / 255.0f,
                                 (i * 53 % 255) / 255.0f, 1));
            mr->SetPropertyBlock(block);
            item->AddComponent<Wobble>();
        }
        GameObject* canvasObj = GameObject::CreateUI("Canvas");
        canvasObj->AddComponent<engine::Canvas>();
        for (int i = 0; i < 60; ++i) {
            GameObject* go =
                GameObject::CreateUI("Element" + std::to_string(i), canvasObj->transform());
            auto* rt = go->rectTransform();
            // With anchors and pivot at zero, the position below places the element's own zero
            // corner, counted from the canvas's zero corner.
            rt->SetAnchorMin({0, 0});
            rt->SetAnchorMax({0, 0});
            rt->SetPivot({0, 0});
            rt->SetSizeDelta({240, 90});
            // Four columns and 15 rows, with gaps of 20 across and 30 up between elements of 240 x
            // 90. Element 7 is in column 3, row 1, at (800, 160).
            rt->SetAnchoredPosition({static_cast<float>(i % 4) * 260.0f + 20.0f,
                                     static_cast<float>(i / 4) * 120.0f + 40.0f});
            // Every third element is a text, which makes 20 texts and 40 images.
            if (i % 3 == 0) {
                auto* text = go->AddComponent<engine::Text>();
                text->SetText("Level <color=#FFD000>" + std::to_string(i) + "</color>");
                text->SetFontSize(40);
            } else {
                go->AddComponent<engine::Image>()->SetColor(Color(0.2f, 0.5f, 0.9f, 0.8f));
            }
        }
    }
    void Frame() {
        // The manual clock moves only here, so it must advance before the loop runs. Each frame
        // then simulates the same 1/60 s however long it really takes.
        clock->Advance(1.0 / 60.0);
        loop.RunFrame();
    }
};

// Call it after the timed loop: it copies the presenter's current figures as plain values, not as
// rates or averages.
void Report(benchmark::State& state, const Level& level) {
    state.counters["drawCalls"] = level.presenter.stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(level.presenter.stats().triangles);
}

// The presenter is not attached to the loop here, so this times the update alone and needs no
// check that the window opened.
void BM_LevelUpdate(benchmark::State& state) {
    Level level;
    for (auto _ : state) level.Frame();
}
BENCHMARK(BM_LevelUpdate)->Unit(benchmark::kMillisecond);

void BM_LevelRender(benchmark::State& state) {
    Level level;
    if (!level.open) {
        state.SkipWithError("no display: run under scripts/with-display");
        return;
    }
    // Neither the clock nor the loop runs in between, so every iteration renders the same state of
    // the scene.
    for (auto _ : state) level.presenter.RenderFrame();
    Report(state, level);
}
BENCHMARK(BM_LevelRender)->Unit(benchmark::kMillisecond);

void BM_LevelWholeFrame(benchmark::State& state) {
    Level level;
    if (!level.open) {
        state.SkipWithError("no display: run under scripts/with-display");
        return;
    }
    // Attached only once the window is known to be open; from here on Frame() includes the render
    // as well as the update.
    level.presenter.AttachTo(level.loop);
    for (auto _ : state) level.Frame();
    Report(state, level);
}
BENCHMARK(BM_LevelWholeFrame)->Unit(benchmark::kMillisecond);

}  // namespace
