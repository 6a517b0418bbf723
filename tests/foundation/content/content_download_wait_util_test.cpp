/*
 * Exercises two ways of waiting for a download that give up once progress stops: a task that ends
 * with a status, and a coroutine stepped by a runner. Downloads are in manual mode, so each test
 * moves, completes or fails them itself and runs the world's clock in between. Progress is looked
 * at once a second, which is why the tests stop half a second to either side of the moment they
 * care about.
 */
#include "foundation/content/content_download_wait_util.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundation/content/content_asset_util.h"
#include "foundation/routines/coroutine_runner.h"
#include "foundation/routines/wait_for.h"
#include "platform/content/scripted_content_system.h"
#include "platform/engine/game_object.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

using content::AsyncOperationStatus;

class ContentDownloadWaitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        content::ScriptedContentSystem::ScriptedKey room;
        // The size sets the scale for AdvanceDownload: steps up to 800 leave the download
        // unfinished.
        room.downloadSize = 1000;
        content->SetKey("Room_1", room);
        content->SetKey("Room_2", room);
        // Without manual mode the passing of world time could move a download, and no stall could
        // be staged.
        content->SetManualDownloads(true);
    }

    bool TimedOutLogged() const { return log.ContainsExact(ContentAssetUtil::kDownloadTimedOut); }

    test::EngineWorld world;
    test::LogCapture log;
    std::shared_ptr<content::ScriptedContentSystem> content =
        std::make_shared<content::ScriptedContentSystem>();
};

TEST_F(ContentDownloadWaitTest, AStalledDownloadFailsAfterTheLastCheckWithoutProgress) {
    auto download = content->DownloadDependenciesAsync("Room_1");
    content->AdvanceDownload(download, 100);  // progress before the wait starts is no progress
    auto wait = ContentDownloadWaitUtil::DownloadContentSoftTimeoutAsync(download, 7);
    // The seventh check without progress falls at 7 s, so the wait is still open at 6.5 s and has
    // failed by 7.5 s.
    world.RunSeconds(6.5);
    EXPECT_FALSE(wait.IsCompleted());
    world.RunSeconds(1.0);
    ASSERT_TRUE(wait.IsCompleted());
    EXPECT_EQ(wait.StatePtr()->TakeValue(), AsyncOperationStatus::Failed);
    EXPECT_TRUE(TimedOutLogged());
    // The download itself is left running for its owner.
    EXPECT_TRUE(download.IsValid());
    EXPECT_FALSE(download.IsDone());
}

TEST_F(ContentDownloadWaitTest, ProgressStartsTheTimeOutAgainUntilTheDownloadEnds) {
    auto download = content->DownloadDependenciesAsync("Room_1");
    auto wait = ContentDownloadWaitUtil::DownloadContentSoftTimeoutAsync(download, 7);
    // Each gap of 5 s is below the limit of 7 s, though the total of 40 s is far above it. Only a
    // wait that restarts its count on progress survives the loop.
    for (int step = 1; step <= 8; ++step) {  // 40 seconds, moving every 5
        world.RunSeconds(5.0);
        content->AdvanceDownload(download, step * 100);
    }
    EXPECT_FALSE(wait.IsCompleted());
    content->CompleteDownload(download);
    // Long enough for one more check to see the completed download.
    world.RunSeconds(1.5);
    ASSERT_TRUE(wait.IsCompleted());
    EXPECT_EQ(wait.StatePtr()->TakeValue(), AsyncOperationStatus::Succeeded);
    EXPECT_FALSE(TimedOutLogged());

    // After the last move the stall counts again from there.
    auto second = content->DownloadDependenciesAsync("Room_2");
    auto again = ContentDownloadWaitUtil::DownloadContentSoftTimeoutAsync(second, 7);
    world.RunSeconds(3.5);
    content->AdvanceDownload(second, 10);  // seen by the check at 4 s: seven more from there
    // The clock of this second wait now stands at 10.5 s, half a second before the limit at 4 + 7
    // = 11 s. The extra second below takes it past that.
    world.RunSeconds(7.0);
    EXPECT_FALSE(again.IsCompleted());
    world.RunSeconds(1.0);
    ASSERT_TRUE(again.IsCompleted());
    EXPECT_EQ(again.StatePtr()->TakeValue(), AsyncOperationStatus::Failed);
}

TEST_F(ContentDownloadWaitTest, InvalidDoneAndFailedHandles) {
    // An empty handle ends with None, not Failed, and no frame has to run: the task is complete on
    // return.
    auto invalid = ContentDownloadWaitUtil::DownloadContentSoftTimeoutAsync({}, 7);
    ASSERT_TRUE(invalid.IsCompleted());
    EXPECT_EQ(invalid.StatePtr()->TakeValue(), AsyncOperationStatus::None);

    auto done = content->DownloadDependenciesAsync("Room_1");
    content->CompleteDownload(done);
    ASSERT_TRUE(world.RunUntil([&] { return done.IsDone(); }, 5));
    // A download that is already done is also answered at once, without waiting for a first check.
    auto atOnce = ContentDownloadWaitUtil::DownloadContentSoftTimeoutAsync(done, 7);
    ASSERT_TRUE(atOnce.IsCompleted());
    EXPECT_EQ(atOnce.StatePtr()->TakeValue(), AsyncOperationStatus::Succeeded);

    auto failing = content->DownloadDependenciesAsync("Room_1");
    auto wait = ContentDownloadWaitUtil::DownloadContentSoftTimeoutAsync(failing, 7);
    content->FailDownload(failing, "cut off");
    // A failed download gives the same status as a stall, but sooner. The missing time-out message
    // is what tells the two apart.
    world.RunSeconds(1.5);
    ASSERT_TRUE(wait.IsCompleted());
    EXPECT_EQ(wait.StatePtr()->TakeValue(), AsyncOperationStatus::Failed);
    EXPECT_FALSE(TimedOutLogged());
}

TEST_F(ContentDownloadWaitTest, TheFrameSteppedFormEndsTheSameWays) {
    auto* runner = engine::GameObject::Create("Runner")->AddComponent<CoroutineRunner>();
    auto stalled = content->DownloadDependenciesAsync("Room_1");
    auto stalledWait =
        runner->StartCoroutine(ContentAssetUtil::DownloadContentSoftTimeout(stalled, 7));
    // Both handles are for Room_1 yet progress separately, so moving this one does not help the
    // stalled one.
    auto moving = content->DownloadDependenciesAsync("Room_1");
    auto movingWait =
        runner->StartCoroutine(ContentAssetUtil::DownloadContentSoftTimeout(moving, 7));
    EXPECT_TRUE(WaitFor::WaitCache().contains(1.0f));  // the one-second wait is shared

    world.RunSeconds(4.0);
    content->AdvanceDownload(moving, 500);
    // At 7.5 s the untouched wait has run out. The other saw its move at 4 s or at the check after
    // it, so it lasts until 11 s at least.
    world.RunSeconds(3.5);
    // The coroutine form is checked without a status; its end and the log message are the evidence
    // of a time-out.
    EXPECT_TRUE(stalledWait.IsDone());
    EXPECT_TRUE(TimedOutLogged());
    EXPECT_FALSE(movingWait.IsDone());

    content->CompleteDownload(moving);
    world.RunSeconds(1.5);
    EXPECT_TRUE(movingWait.IsDone());
    // With an empty handle the coroutine is finished by the time StartCoroutine returns.
    EXPECT_TRUE(
        runner->StartCoroutine(ContentAssetUtil::DownloadContentSoftTimeout({}, 7)).IsDone());
}

}  // namespace
}  // namespace pev
