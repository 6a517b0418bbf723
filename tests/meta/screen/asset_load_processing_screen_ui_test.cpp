/*
 * Runs the download screen on a manual clock against a scripted download, and checks when its
 * spinner and bar appear, when polling ends and what a dismissal leaves behind. The fixture swaps
 * the global content system for the scripted one and puts the earlier one back when the test ends.
 * Tests start a download, hand its handle to the screen and then advance by the screen's own
 * logged progress ticks, which come less often than frames. The handles belong to the tests, which
 * release them at the end.
 */
#include "meta/screen/asset_load_processing_screen_ui.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/async/sync_context_util.h"
#include "platform/content/scripted_content_system.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/ui/image.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

// Seconds per frame, passed to every run so that the durations in the assertions can be worked out
// by hand.
constexpr double kFrame = 0.02;

// The download screen on the manual clock over a scripted download of 1000 bytes.
class DownloadScreenTest : public ::testing::Test {
  protected:
    DownloadScreenTest() {
        SyncContextUtil::Initialize();
        content::IContentSystem::SetInstance(scripted);
        scripted->SetManualDownloads(true);
        scripted->SetAsset<int>("Room_4", std::make_shared<int>(4), 1000);
        auto* canvas = engine::GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::GraphicRaycaster>();
        auto* root = engine::GameObject::CreateUI("Screen_LoadProcessing", canvas->transform());
        // Stays inactive until the references are wired and the spinner and bar are hidden, so the
        // screen wakes fully set up.
        root->SetActive(false);
        auto* close = engine::GameObject::CreateUI("CloseButton", root->transform());
        close->rectTransform()->SetSizeDelta({100, 100});
        close->AddComponent<engine::Image>();
        auto* button = close->AddComponent<engine::Button>();
        loader = engine::GameObject::CreateUI("Loader", root->transform());
        bar = engine::GameObject::CreateUI("ProgressBar", root->transform());
        auto* slider = bar->AddComponent<engine::Slider>();
        screen =
            root->AddComponent<AssetLoadProcessingScreenUI>([&](AssetLoadProcessingScreenUI& s) {
                s.closeButton = button;
                s.loaderObject = loader;
                s.progressBarObject = bar;
                s.progressBar = slider;
            });
        loader->SetActive(false);
        bar->SetActive(false);
        root->SetActive(true);
    }
    // The content system is a global instance, so leaving the scripted one in place would affect
    // tests that run later.
    ~DownloadScreenTest() override { content::IContentSystem::SetInstance(contentWas_); }

    content::AsyncOperationHandle<> Download() {
        // The `false` turns off automatic release, so the handle can still be inspected after
        // completion and the tests release it themselves.
        return scripted->DownloadDependenciesAsync("Room_4", false);
    }
    int Ticks() const {
        int n = 0;
        // Each poll logs one line that starts with "Progress=", so counting those lines counts the
        // polls.
        for (const auto& m : log.Messages()) n += m.rfind("Progress=", 0) == 0 ? 1 : 0;
        return n;
    }
    // Runs frames until `n` more slow ticks have logged.
    void RunTicks(int n) {
        const int target = Ticks() + n;
        // Counts from the ticks already logged, and the limit of 1000 keeps a screen that has
        // stopped polling from hanging the test.
        world.App().RunUntil([&] { return Ticks() >= target; }, 1000, kFrame);
    }
    bool Shown() const { return loader->activeSelf() && bar->activeSelf(); }
    // Not the opposite of Shown: with just one of the two objects active, both return false, so a
    // half-updated screen fails either check.
    bool Hidden() const { return !loader->activeSelf() && !bar->activeSelf(); }

    test::EngineWorld world{kFrame};
    test::LogCapture log;
    std::shared_ptr<content::ScriptedContentSystem> scripted =
        std::make_shared<content::ScriptedContentSystem>();
    AssetLoadProcessingScreenUI* screen = nullptr;
    engine::GameObject* loader = nullptr;
    engine::GameObject* bar = nullptr;

  private:
    // Read while members are initialised, before the constructor body installs the scripted
    // system.
    std::shared_ptr<content::IContentSystem> contentWas_ = content::IContentSystem::Instance();
};

TEST_F(DownloadScreenTest, TheSpinnerAppearsOnceTheAccumulatedFrameTimeIsPastTheThreshold) {
    auto handle = Download();
    screen->TrackOperation(handle);
    EXPECT_TRUE(Hidden());
    // One frame time (0.02 s) is added per slow tick: 0.02, 0.04, 0.06 after three ticks,
    // so the fourth tick is the first to find it above 0.05.
    RunTicks(3);
    EXPECT_TRUE(Hidden());
    EXPECT_NEAR(screen->Duration(), 0.06f, 1e-5f);
    // 250 of 1000 bytes, which the next tick must show as 0.25 on the bar and 25.00% in the log.
    scripted->AdvanceDownload(handle, 250);
    RunTicks(1);
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(screen->progressBar->value(), 0.25f);
    EXPECT_TRUE(log.Contains("Progress=25.00% status=None name="));

    scripted->CompleteDownload(handle);
    // One frame delivers the completion, and the tick after it lets the screen notice and hide
    // itself.
    world.App().RunFrame(kFrame);
    RunTicks(1);
    EXPECT_TRUE(Hidden());
    EXPECT_TRUE(screen->IsOperationDone());
    const int ticks = Ticks();
    // 3 s at 0.02 s per frame is 150 frames, ample for another tick if polling had continued.
    world.App().RunSeconds(3.0, kFrame);
    EXPECT_EQ(Ticks(), ticks) << "a finished download is not polled";
    handle.Release();
}

TEST_F(DownloadScreenTest, ANoThresholdShowsAtOnceAndAFailureEndsLikeASuccess) {
    // Set before tracking starts, because a zero threshold is expected to show the objects inside
    // TrackOperation, with no tick run.
    screen->showAfter = 0.0f;
    auto handle = Download();
    screen->TrackOperation(handle);
    EXPECT_TRUE(Shown());
    scripted->FailDownload(handle, "Remote host unreachable");
    world.App().RunFrame(kFrame);
    RunTicks(1);
    EXPECT_TRUE(Hidden());
    EXPECT_TRUE(screen->IsOperationDone());
    EXPECT_TRUE(log.Contains("status=Failed"));
    EXPECT_TRUE(log.Contains("Remote host unreachable"));
    handle.Release();
}

TEST_F(DownloadScreenTest, TheSameADoneAndAnInvalidHandleChangeNothing) {
    auto handle = Download();
    screen->TrackOperation(handle);
    RunTicks(2);
    const float duration = screen->Duration();
    // Two ticks have added time, so a restart would be visible as a drop back to zero.
    ASSERT_GT(duration, 0.0f);
    screen->TrackOperation(handle);
    EXPECT_EQ(screen->Duration(), duration) << "the same handle restarted the tracking";
    screen->TrackOperation(content::AsyncOperationHandle<>());
    EXPECT_TRUE(screen->Operation() == handle);

    scripted->SetAsset<int>("Room_5", std::make_shared<int>(5), 0);
    auto done = scripted->DownloadDependenciesAsync("Room_5", false);
    scripted->CompleteDownload(done);
    // The handle must report done before it is offered, or the screen would see a running download
    // and this case would test something else.
    world.App().RunUntil([&] { return done.IsDone(); }, 10, kFrame);
    ASSERT_TRUE(done.IsDone());
    screen->TrackOperation(done);
    EXPECT_TRUE(screen->Operation() == handle);
    // Not an exact match, since frames ran in the meantime and the original download may have
    // ticked again.
    EXPECT_GE(screen->Duration(), duration);
    handle.Release();
    done.Release();
}

TEST_F(DownloadScreenTest, CloseMarksTheScreenDismissedWithOrWithoutAListener) {
    auto handle = Download();
    screen->TrackOperation(handle);
    // Nobody is subscribed yet, so this press covers the path without a listener.
    screen->closeButton->Press();
    EXPECT_TRUE(screen->IsOperationDismissed());

    content::AsyncOperationHandle<> heard;
    auto sub = screen->OnHandleDismissed().Subscribe(
        [&](const content::AsyncOperationHandle<>& h) { heard = h; });
    screen->StopTracking();
    EXPECT_TRUE(screen->IsOperationDismissed()) << "stopping keeps the dismissed flag";
    EXPECT_FALSE(screen->Operation().IsValid());
    EXPECT_TRUE(Hidden());
    // The same handle is accepted again because StopTracking cleared the tracked one; without that
    // it would count as already tracked.
    screen->TrackOperation(handle);
    screen->Dismiss();
    // The listener receives the handle that was being tracked, so it can tell which download was
    // dismissed.
    EXPECT_TRUE(heard == handle);
    handle.Release();
}

}  // namespace
}  // namespace pev
