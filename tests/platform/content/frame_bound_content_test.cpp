/*
 * Checks that a load whose loader cannot return before the next frame begins still completes
 * within that frame. The fixture installs a frame loop and a content system that posts its results
 * to that loop, and registers a loader that blocks on a latch. The test starts the load between
 * two frames, and a hook in the second frame lets a helper thread open the latch, so that frame
 * has to wait for the worker.
 */
#include "platform/content/frame_bound_content.h"

#include <latch>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "content_fixture.h"
#include "platform/content/asset_loaders.h"
#include "platform/content/content_system.h"
#include "platform/engine/clock.h"
#include "platform/engine/frame_loop.h"
#include "support/temp_folder.h"

namespace pev::content {
namespace {

struct HeldBack {};

// A scripted run's loop on game time, its content system the installed one, a worker loader
// that waits for the test's word.
class FrameBoundContentTest : public ::testing::Test {
  protected:
    FrameBoundContentTest() {
        engine::FrameLoop::SetCurrent(&loop);
        test::WriteText(shipped.File("Level_1.json"), "{}");
        AssetLoaders::Register<HeldBack>("HeldBack", [this](const AssetData&) {
            go.wait();
            return std::make_shared<HeldBack>();
        });
        ContentSettings settings;
        settings.builtInFolder = shipped.Path();
        settings.cacheFolder = data.File("content");
        settings.post = net::PostTo(loop.Context());
        system = std::make_shared<ContentSystem>(settings);
        IContentSystem::SetInstance(system);
    }
    ~FrameBoundContentTest() override {
        IContentSystem::SetInstance(nullptr);
        system.reset();
        AssetLoaders::Unregister<HeldBack>();
        engine::FrameLoop::SetCurrent(nullptr);
    }

    test::TempFolder shipped;
    test::TempFolder data;
    engine::FrameLoop loop{std::make_shared<engine::ManualClock>()};
    std::latch go{1};
    std::shared_ptr<ContentSystem> system;
};

TEST_F(FrameBoundContentTest, ALoadCompletesOnTheFrameAfterItStartedThoughItsWorkerIsSlow) {
    auto bound = BindContentCompletionsToFrames(loop);
    loop.RunFrame();
    const int started = loop.GetTime().frameCount();
    auto load = system->LoadAssetAsync<HeldBack>("Level_1");
    // Stays -1 if the callback never runs, which the frame check below then reports.
    int completedOn = -1;
    auto completed = load.Completed([&](auto) { completedOn = loop.GetTime().frameCount(); });

    // The worker goes on only once the next frame has begun: later than any frame would wait.
    std::latch frameBegun(1);
    auto begin = loop.AddPhaseHook(engine::FramePhase::Input, [&] { frameBegun.count_down(); });
    // Declared after the latch it waits on, so it is joined before that latch is destroyed.
    std::jthread releaser([&] {
        frameBegun.wait();
        go.count_down();
    });
    loop.RunFrame();
    // The latch holds a single count: a hook left in place would take it below zero on another
    // frame.
    begin.Reset();
    EXPECT_EQ(completedOn, started + 1);
    EXPECT_EQ(load.Status(), AsyncOperationStatus::Succeeded);
    load.Release();
}

}  // namespace
}  // namespace pev::content
