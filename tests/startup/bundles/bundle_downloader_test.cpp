/*
 * Tests a single bundle downloader against a scripted content system: its results, its status, its
 * log messages and the release of its download handles. An Outcome takes the task of a request and
 * catches its result, while the test moves the scripted download forward and runs frames until the
 * request notices. Status is summed over the handles still held and falls back to fixed values
 * when there are none. Two requests may run on one downloader at the same time, and a request can
 * finish after its downloader is gone.
 */
#include "startup/bundles/bundle_downloader_base.h"
#include "startup/bundles/download_statuses.h"
#include "startup/bundles/simple_bundle_downloader.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/async/sync_context_util.h"
#include "platform/content/scripted_content_system.h"
#include "support/log_capture.h"
#include "support/test_app.h"

namespace pev {
namespace {

using content::AsyncOperationStatus;

// Compares field by field, so a test can check against a plain braced value such as {200, 50,
// false}.
bool SameStatus(const content::DownloadStatus& a, const content::DownloadStatus& b) {
    return a.TotalBytes == b.TotalBytes && a.DownloadedBytes == b.DownloadedBytes &&
           a.IsDone == b.IsDone;
}

// A frame task's outcome once it has ended, read by a watcher that awaits it.
template <class T>
class Outcome {
  public:
    // The watcher runs detached, so it gets its own shared_ptr to the state; the slot stays valid
    // even if this Outcome goes first.
    explicit Outcome(tasks::FrameTask<T> task) { Watch(std::move(task), state_).Forget(); }
    bool Done() const { return state_->has_value(); }
    // Call after Done() has returned true: before that the optional is empty and dereferencing it
    // is undefined.
    const T& Value() const { return **state_; }

  private:
    static tasks::FrameTask<> Watch(tasks::FrameTask<T> task,
                                    std::shared_ptr<std::optional<T>> out) {
        T value = co_await std::move(task);
        *out = value;
    }
    std::shared_ptr<std::optional<T>> state_ = std::make_shared<std::optional<T>>();
};

class BundleDownloaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SyncContextUtil::Initialize();
        content::IContentSystem::SetInstance(scripted);
        scripted->SetManualDownloads(true);
        for (const char* key : {"Level_1", "Level_2", "Level_3"}) {
            content::ScriptedContentSystem::ScriptedKey s;
            s.downloadSize = 100;
            scripted->SetKey(key, s);
        }
    }
    void TearDown() override { content::IContentSystem::SetInstance(contentWas_); }

    // at() throws when no download with that index is running, and indexes shift as downloads end.
    content::AsyncOperationHandle<> Running(std::size_t i = 0) const {
        return scripted->RunningDownloads().at(i);
    }

    test::TestApp app;
    test::LogCapture log;
    std::shared_ptr<content::ScriptedContentSystem> scripted =
        std::make_shared<content::ScriptedContentSystem>();
    std::vector<AsyncOperationStatus> callbacks;

  private:
    std::shared_ptr<content::IContentSystem> contentWas_ = content::IContentSystem::Instance();
};

TEST_F(BundleDownloaderTest, AnEmptyKeyListSucceedsAtOnceWithoutAHandle) {
    SimpleBundleDownloader downloader({}, [&](AsyncOperationStatus s) { callbacks.push_back(s); });
    EXPECT_EQ(downloader.SoftTimeoutSeconds(), 7);
    EXPECT_TRUE(SameStatus(downloader.Status(), DownloadStatuses::DownloadNotStarted));

    // No frame is run before the checks, so an empty list has to finish inside the call, without a
    // request to the content system.
    Outcome<AsyncOperationStatus> outcome(downloader.DownloadBundleAsync());

    ASSERT_TRUE(outcome.Done());
    EXPECT_EQ(outcome.Value(), AsyncOperationStatus::Succeeded);
    EXPECT_TRUE(scripted->Requests().empty());
    EXPECT_TRUE(downloader.IsDownloadComplete());
    EXPECT_TRUE(SameStatus(downloader.Status(), DownloadStatuses::DownloadComplete));
    EXPECT_EQ(callbacks, std::vector<AsyncOperationStatus>{AsyncOperationStatus::Succeeded});
}

TEST_F(BundleDownloaderTest, StatusFollowsTheDownloadAndTheHandleIsReleasedAtTheEnd) {
    SimpleBundleDownloader downloader({"Level_1", "Level_2"},
                                      [&](AsyncOperationStatus s) { callbacks.push_back(s); });
    Outcome<AsyncOperationStatus> outcome(downloader.DownloadBundleAsync());
    EXPECT_EQ(scripted->Requests(), std::vector<std::string>{"Download(Level_1,Level_2)"});
    EXPECT_FALSE(downloader.IsDownloadComplete());
    // A copy taken now, to check later that the downloader's release made the handle invalid.
    auto handle = Running();

    scripted->AdvanceDownload(handle, 50);
    // Two keys of 100 bytes share one request: 200 in total, 50 done.
    EXPECT_TRUE(SameStatus(downloader.Status(), {200, 50, false}));
    downloader.LogIfDownloadInProgress();
    EXPECT_TRUE(log.ContainsExact("New download but previous handle has not been released!"));

    scripted->CompleteDownload(handle);
    ASSERT_TRUE(app.RunUntil([&] { return outcome.Done(); }, 200));
    EXPECT_EQ(outcome.Value(), AsyncOperationStatus::Succeeded);
    EXPECT_FALSE(handle.IsValid());
    EXPECT_TRUE(downloader.DownloadHandles().empty());
    EXPECT_TRUE(SameStatus(downloader.Status(), DownloadStatuses::DownloadComplete));
    EXPECT_EQ(callbacks, std::vector<AsyncOperationStatus>{AsyncOperationStatus::Succeeded});

    // Cleared so that the next check sees the second call alone; with no handle held it logs
    // nothing.
    log.Clear();
    downloader.LogIfDownloadInProgress();
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(BundleDownloaderTest, AStalledDownloadGivesUpAfterSevenSecondsWithoutProgress) {
    SimpleBundleDownloader downloader({"Level_1"});
    Outcome<AsyncOperationStatus> outcome(downloader.DownloadBundleAsync(std::string("Level_1")));
    auto handle = Running();

    // Progress every five seconds keeps the wait going.
    for (int i = 1; i <= 3; ++i) {
        // Progress comes at 5, 10 and 15 s, so 15 s pass without a timeout although the limit is 7
        // s: the limit counts quiet time, not the whole duration.
        app.RunSeconds(5);
        scripted->AdvanceDownload(handle, i * 10);
    }
    // The last progress is seen at the check one second later; seven quiet checks follow.
    app.RunSeconds(7);
    // The progress made at 15 s is seen at 16 s, so the seventh quiet check falls at 23 s: the
    // request still waits at 22 s and is over by 24 s.
    EXPECT_FALSE(outcome.Done());
    app.RunSeconds(2);

    ASSERT_TRUE(outcome.Done());
    EXPECT_EQ(outcome.Value(), AsyncOperationStatus::Failed);
    EXPECT_TRUE(log.ContainsExact("Download timed out."));
    EXPECT_FALSE(handle.IsValid());
    // Complete here means that no download is running any more, not that one succeeded.
    EXPECT_TRUE(downloader.IsDownloadComplete());
}

TEST_F(BundleDownloaderTest, DownloadsThatFailOrCannotStartEndWithTheirStatus) {
    content::ScriptedContentSystem::ScriptedKey broken;
    broken.failure = "no connection";
    scripted->SetKey("Level_9", broken);
    SimpleBundleDownloader downloader({});

    // A key that fails and a key that is unknown are requested side by side on one downloader, and
    // both end as Failed.
    Outcome<AsyncOperationStatus> failed(downloader.DownloadBundleAsync(std::string("Level_9")));
    Outcome<AsyncOperationStatus> unknown(downloader.DownloadBundleAsync(std::string("Nope")));
    ASSERT_TRUE(app.RunUntil([&] { return failed.Done() && unknown.Done(); }, 200));
    EXPECT_EQ(failed.Value(), AsyncOperationStatus::Failed);
    EXPECT_EQ(unknown.Value(), AsyncOperationStatus::Failed);

    // With no content system the request ends inside the call with None, which differs from a
    // download that was tried and failed. TearDown puts the earlier instance back.
    content::IContentSystem::SetInstance(nullptr);
    log.Clear();
    Outcome<AsyncOperationStatus> none(downloader.DownloadBundleAsync(std::string("Level_1")));
    ASSERT_TRUE(none.Done());
    EXPECT_EQ(none.Value(), AsyncOperationStatus::None);
    EXPECT_TRUE(log.ContainsExact(BundleDownloaderBase::kNoContentSystemError));
    EXPECT_TRUE(SameStatus(downloader.Status(), DownloadStatuses::DownloadComplete));
}

// Fixed: a second request used to overwrite the first one's handle, so the first download
// was never released and Status showed only the later one.
TEST_F(BundleDownloaderTest, TwoRequestsOnOneDownloaderKeepTheirOwnHandles) {
    SimpleBundleDownloader downloader({"Level_1", "Level_2"},
                                      [&](AsyncOperationStatus s) { callbacks.push_back(s); });
    Outcome<AsyncOperationStatus> background(downloader.DownloadBundleAsync());
    Outcome<AsyncOperationStatus> single(downloader.DownloadBundleAsync(std::string("Level_3")));
    // Running downloads are listed in the order they were started: the two-key request first, then
    // the single key.
    auto many = Running(0);
    auto one = Running(1);
    ASSERT_EQ(downloader.DownloadHandles().size(), 2u);

    scripted->AdvanceDownload(many, 150);
    scripted->AdvanceDownload(one, 20);
    // Both requests are added up: 200 + 100 bytes in total, 150 + 20 done.
    EXPECT_TRUE(SameStatus(downloader.Status(), {300, 170, false}));

    scripted->CompleteDownload(one);
    ASSERT_TRUE(app.RunUntil([&] { return single.Done(); }, 200));
    EXPECT_EQ(single.Value(), AsyncOperationStatus::Succeeded);
    EXPECT_FALSE(one.IsValid());
    EXPECT_TRUE(many.IsValid());
    // The background download still runs and is what Status shows.
    EXPECT_FALSE(downloader.IsDownloadComplete());
    EXPECT_TRUE(SameStatus(downloader.Status(), {200, 150, false}));

    scripted->CompleteDownload(many);
    ASSERT_TRUE(app.RunUntil([&] { return background.Done(); }, 200));
    EXPECT_FALSE(many.IsValid());
    EXPECT_TRUE(downloader.IsDownloadComplete());
    EXPECT_TRUE(SameStatus(downloader.Status(), DownloadStatuses::DownloadComplete));
    // The callback given to the constructor is called once per request, also for the request that
    // named its own key.
    EXPECT_EQ(callbacks, (std::vector<AsyncOperationStatus>{AsyncOperationStatus::Succeeded,
                                                            AsyncOperationStatus::Succeeded}));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);  // no handle released twice
}

TEST_F(BundleDownloaderTest, ARequestOutlivesItsDownloader) {
    auto downloader = std::make_unique<SimpleBundleDownloader>(
        std::vector<std::string>{"Level_1"},
        [&](AsyncOperationStatus s) { callbacks.push_back(s); });
    Outcome<AsyncOperationStatus> outcome(downloader->DownloadBundleAsync());
    auto handle = Running();
    // The request is still open here, so what it needs to finish, the callback included, has to
    // live on without the downloader.
    downloader.reset();
    scripted->CompleteDownload(handle);
    ASSERT_TRUE(app.RunUntil([&] { return outcome.Done(); }, 200));
    EXPECT_EQ(outcome.Value(), AsyncOperationStatus::Succeeded);
    EXPECT_FALSE(handle.IsValid());
    EXPECT_EQ(callbacks.size(), 1u);
}

}  // namespace
}  // namespace pev
