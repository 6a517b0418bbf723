/*
 * Drives the live event bundle downloader against a scripted content system whose downloads move
 * when the test advances or completes them. Make turns each address list into a FixedProvider and
 * builds a downloader over them, and Outcome awaits a download in the background so a test can run
 * frames until it is done. The tests follow the summed status, how long the finished requests are
 * kept, and how a failed request surfaces. The content system is one shared instance, so the
 * fixture swaps it in before each test and restores the previous one afterwards.
 */
#include "live_events/schedule/live_event_bundle_downloader.h"

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/async/sync_context_util.h"
#include "live_events/schedule/live_event_data.h"
#include "platform/content/scripted_content_system.h"
#include "startup/bundles/download_statuses.h"
#include "support/log_capture.h"
#include "support/test_app.h"

namespace pev {
namespace {

using content::AsyncOperationStatus;

bool SameStatus(const content::DownloadStatus& a, const content::DownloadStatus& b) {
    // Byte counts are compared along with the flag, so a finished status with other totals does
    // not pass as equal.
    return a.TotalBytes == b.TotalBytes && a.DownloadedBytes == b.DownloadedBytes &&
           a.IsDone == b.IsDone;
}

// A provider whose current live event holds the addresses a test gives.
class FixedProvider : public ILiveEventProvider {
  public:
    explicit FixedProvider(std::vector<std::string> addresses) {
        LiveEventDataKeyToAddressDictionary keyToAddress;
        // Keys are numbered key0, key1 and so on, so they stay distinct whatever the addresses
        // are. An empty list still yields a live event, one without addresses, rather than null.
        for (std::size_t i = 0; i < addresses.size(); ++i)
            keyToAddress.Set("key" + std::to_string(i), addresses[i]);
        data_ = std::make_shared<LiveEventData>(std::move(keyToAddress), "");
    }
    std::shared_ptr<const ILiveEventData> DefaultLiveEvent() const override { return data_; }
    std::shared_ptr<const ILiveEventData> CurrentLiveEventData() const override { return data_; }
    std::optional<DateTime> CurrentLiveEventStartDate() const override { return std::nullopt; }
    std::optional<DateTime> CurrentLiveEventFinishDate() const override { return std::nullopt; }
    std::shared_ptr<const ILiveEventData> GetLiveEventDataOrDefault(
        const DateTime&) const override {
        return data_;
    }
    std::shared_ptr<const ScheduledLiveEventData> GetScheduledLiveEventData(
        const DateTime&) const override {
        return nullptr;
    }

  private:
    std::shared_ptr<LiveEventData> data_;
};

// A download's end: its status, or the failure it ended with.
struct Outcome {
    // The initialiser of state has run before this body, although the member is declared last. The
    // forgotten coroutine shares ownership of the state, so it can still write its result if the
    // Outcome is gone by then.
    explicit Outcome(tasks::FrameTask<AsyncOperationStatus> task) {
        Watch(std::move(task), state).Forget();
    }
    struct State {
        bool done = false;
        std::optional<AsyncOperationStatus> status;
        std::string failure;
    };
    // Static, with its arguments taken by value: a coroutine copies those into its frame, whereas
    // a member function would keep a bare this pointer across the await.
    static tasks::FrameTask<> Watch(tasks::FrameTask<AsyncOperationStatus> task,
                                    std::shared_ptr<State> out) {
        // The exception is caught here so that done is set on both paths; otherwise a failed
        // download would leave the test polling up to its frame limit. After a failure status
        // stays empty.
        try {
            out->status = co_await std::move(task);
        } catch (const std::exception& e) {
            out->failure = e.what();
        }
        out->done = true;
    }
    std::shared_ptr<State> state = std::make_shared<State>();
};

class LiveEventBundleDownloaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SyncContextUtil::Initialize();
        content::IContentSystem::SetInstance(scripted);
        // Downloads stay where they are until AdvanceDownload or CompleteDownload is called, which
        // lets a test look at a half finished state.
        scripted->SetManualDownloads(true);
        for (const char* key : {"Event/Icon", "Event/Banner", "Other/Icon"}) {
            content::ScriptedContentSystem::ScriptedKey s;
            // Each address weighs 100 bytes, so an expected total is the number of addresses times
            // 100.
            s.downloadSize = 100;
            scripted->SetKey(key, s);
        }
        content::ScriptedContentSystem::ScriptedKey broken;
        broken.downloadSize = 100;
        // The text has to reach the awaiting side, where a test looks for it in the caught
        // exception's message.
        broken.failure = "no connection";
        scripted->SetKey("Broken/Icon", broken);
    }
    void TearDown() override { content::IContentSystem::SetInstance(contentWas_); }

    LiveEventBundleDownloader Make(const std::vector<std::vector<std::string>>& perProvider) {
        std::vector<std::shared_ptr<ILiveEventProvider>> providers;
        for (const auto& addresses : perProvider)
            providers.push_back(std::make_shared<FixedProvider>(addresses));
        return LiveEventBundleDownloader(std::move(providers));
    }

    test::TestApp app;
    test::LogCapture log;
    std::shared_ptr<content::ScriptedContentSystem> scripted =
        std::make_shared<content::ScriptedContentSystem>();

  private:
    // Initialised when the fixture is constructed, before SetUp replaces the instance, so it holds
    // the one to put back.
    std::shared_ptr<content::IContentSystem> contentWas_ = content::IContentSystem::Instance();
};

TEST_F(LiveEventBundleDownloaderTest, WithNothingToFetchTheDownloadEndsCompleteAtOnce) {
    // Three ways of having nothing to fetch: no provider, one provider without addresses, and two
    // of them.
    for (const auto& providers :
         std::vector<std::vector<std::vector<std::string>>>{{}, {{}}, {{}, {}}}) {
        auto downloader = Make(providers);
        EXPECT_TRUE(SameStatus(downloader.Status(), DownloadStatuses::DownloadNotStarted));
        Outcome outcome(downloader.DownloadBundleAsync());
        ASSERT_TRUE(app.RunUntil([&] { return outcome.state->done; }, 10));
        EXPECT_EQ(outcome.state->status, AsyncOperationStatus::Succeeded);
        EXPECT_TRUE(SameStatus(downloader.Status(), DownloadStatuses::DownloadComplete));
    }
    // Nothing was asked of the content system for any of the three, so the completion comes from
    // the downloader itself and not from an empty request.
    EXPECT_TRUE(scripted->Requests().empty());
}

TEST_F(LiveEventBundleDownloaderTest, TwoProvidersAddUpAndAreDoneOnlyWhenBothAre) {
    auto downloader = Make({{"Event/Icon", "Event/Banner"}, {"Other/Icon"}});
    Outcome outcome(downloader.DownloadBundleAsync());
    // One request goes out per provider, with that provider's addresses together and in order.
    EXPECT_EQ(scripted->Requests(), (std::vector<std::string>{"Download(Event/Icon,Event/Banner)",
                                                              "Download(Other/Icon)"}));
    // The handles are copied so that their validity can still be checked after the downloader has
    // released them.
    const auto first = scripted->RunningDownloads().at(0);
    const auto second = scripted->RunningDownloads().at(1);
    // The first request holds 200 bytes and the second 100: 150 + 40 gives 190 of 300.
    scripted->AdvanceDownload(first, 150);
    scripted->AdvanceDownload(second, 40);
    EXPECT_TRUE(SameStatus(downloader.Status(), {300, 190, false}));

    scripted->CompleteDownload(first);
    // A few frames are run so that a download ending too early, after the first provider alone,
    // would show.
    app.RunFrames(3);
    EXPECT_FALSE(outcome.state->done);
    EXPECT_FALSE(downloader.Status().IsDone);

    scripted->CompleteDownload(second);
    ASSERT_TRUE(app.RunUntil([&] { return outcome.state->done; }, 10));
    EXPECT_EQ(outcome.state->status, AsyncOperationStatus::Succeeded);
    // The requests are kept, so their content stays loaded.
    EXPECT_TRUE(first.IsValid());
    EXPECT_TRUE(second.IsValid());
    EXPECT_TRUE(downloader.Status().IsDone);
    EXPECT_EQ(downloader.Status().DownloadedBytes, downloader.Status().TotalBytes);

    // A second download releases the first one's requests.
    Outcome again(downloader.DownloadBundleAsync());
    // No frame runs between the call and these checks, so the old requests are released and the
    // status goes back to unfinished within the call itself.
    EXPECT_FALSE(first.IsValid());
    EXPECT_FALSE(second.IsValid());
    EXPECT_FALSE(downloader.Status().IsDone);
    for (const auto& running : scripted->RunningDownloads()) scripted->CompleteDownload(running);
    ASSERT_TRUE(app.RunUntil([&] { return again.state->done; }, 10));

    // Disposing releases what is kept; the last download stays complete.
    downloader.Dispose();
    for (const auto& running : scripted->RunningDownloads()) EXPECT_FALSE(running.IsValid());
    EXPECT_TRUE(SameStatus(downloader.Status(), DownloadStatuses::DownloadComplete));
}

TEST_F(LiveEventBundleDownloaderTest, AFailedRequestFaultsTheDownload) {
    auto downloader = Make({{"Event/Icon"}, {"Broken/Icon"}});
    Outcome outcome(downloader.DownloadBundleAsync());
    // Both requests are brought to their end, the good one too, so the fault comes from the broken
    // one and not from a download left open.
    for (const auto& running : scripted->RunningDownloads()) scripted->CompleteDownload(running);
    ASSERT_TRUE(app.RunUntil([&] { return outcome.state->done; }, 20));
    EXPECT_FALSE(outcome.state->status.has_value());
    EXPECT_NE(outcome.state->failure.find("no connection"), std::string::npos)
        << outcome.state->failure;
    // One of the two providers did finish, yet the overall status must not read as complete.
    EXPECT_FALSE(SameStatus(downloader.Status(), DownloadStatuses::DownloadComplete));
}

}  // namespace
}  // namespace pev
