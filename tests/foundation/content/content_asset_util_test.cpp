/*
 * Runs the availability queries, blocking, awaited and silent, against a scripted content system
 * that holds one shipped asset and one remote asset with a download size of 1500. The system is
 * reached through a global instance and the utility keeps a static set of known keys, so the
 * fixture swaps the first and clears the second around each test. Recorded requests and captured
 * log entries show whether an answer came from the key set or from a query to the system.
 */
#include "foundation/content/content_asset_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/content/scripted_content_system.h"
#include "platform/tasks/frame_task.h"
#include "support/log_capture.h"
#include "support/test_app.h"

namespace pev {
namespace {

struct Level {
    int number = 0;
};

class ContentAssetUtilTest : public ::testing::Test {
  protected:
    void SetUp() override {
        content->SetAsset("Level_1", std::make_shared<Level>(Level{1}));
        content->SetAsset("Level_2", std::make_shared<Level>(Level{2}), 1500);
        content::IContentSystem::SetInstance(content);
        // The key set outlives a test. Keys left from another content system would otherwise
        // answer for this one.
        ContentAssetUtil::ClearKeySet();
    }
    void TearDown() override {
        ContentAssetUtil::ClearKeySet();
        content::IContentSystem::SetInstance(previous_);
    }

    // Compares whole request strings, so the argument must be spelled as recorded, for example
    // GetDownloadSize(Level_404).
    int Requests(const std::string& request) const {
        const auto& all = content->Requests();
        return static_cast<int>(std::count(all.begin(), all.end(), request));
    }
    // Runs frames until the frame task has ended and gives its value.
    template <class T>
    T Await(tasks::FrameTask<T> task) {
        // The limit of 50 makes a task that never ends fail the expectation instead of hanging the
        // test.
        EXPECT_TRUE(app.RunUntil([&] { return task.IsCompleted(); }, 50));
        return task.StatePtr()->TakeValue();
    }

    test::TestApp app;
    test::LogCapture log;
    std::shared_ptr<content::ScriptedContentSystem> content =
        std::make_shared<content::ScriptedContentSystem>();

  private:
    // Initialised while the fixture is constructed, which is before SetUp replaces the instance,
    // so TearDown can put the earlier one back.
    std::shared_ptr<content::IContentSystem> previous_ = content::IContentSystem::Instance();
};

using Result = ContentAssetUtil::AvailabilityWithSize;

TEST_F(ContentAssetUtilTest, ShippedRemoteAndDownloadedKeys) {
    EXPECT_EQ(ContentAssetUtil::GetAssetAvailabilityWithSize("Level_1", false),
              Result(AssetAvailability::LocallyAvailable, 0));
    EXPECT_EQ(ContentAssetUtil::GetAssetAvailabilityWithSize("Level_2", true),
              Result(AssetAvailability::RemotelyAvailable, 1500));
    EXPECT_EQ(Await(ContentAssetUtil::GetAssetAvailabilityWithSizeAsync("Level_2", false)),
              Result(AssetAvailability::RemotelyAvailable, 1500));

    auto download = content->DownloadDependenciesAsync("Level_2");
    ASSERT_TRUE(app.RunUntil([&] { return download.IsDone(); }, 10));
    // The handle is given up before the next queries, so they show that the downloaded state does
    // not depend on holding it.
    download.Release();
    // The download turns the key from remote to local, and the size still to fetch falls from 1500
    // to 0.
    EXPECT_EQ(ContentAssetUtil::GetAssetAvailability("Level_2", false),
              AssetAvailability::LocallyAvailable);
    EXPECT_EQ(Await(ContentAssetUtil::GetAssetAvailabilityWithSizeSilentAsync("Level_2")),
              Result(AssetAvailability::LocallyAvailable, 0));

    EXPECT_EQ(Requests("Initialize"), 1);  // the key set is taken once
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(ContentAssetUtilTest, UnknownKeySilentlyAsksNothingAndLoudlyLogsTheFailedQuery) {
    EXPECT_EQ(ContentAssetUtil::GetAssetAvailabilityWithSizeSilent("Level_404"),
              Result(AssetAvailability::NotAvailable, 0));
    EXPECT_EQ(ContentAssetUtil::GetAssetAvailabilitySilent("Level_404"),
              AssetAvailability::NotAvailable);
    EXPECT_EQ(Await(ContentAssetUtil::GetAssetAvailabilityWithSizeSilentAsync("Level_404")),
              Result(AssetAvailability::NotAvailable, 0));
    // The three silent queries above find the key missing from the key set and stop there, so the
    // content system is never asked for a size and nothing is logged.
    EXPECT_EQ(Requests("GetDownloadSize(Level_404)"), 0);
    EXPECT_TRUE(log.Entries().empty());

    EXPECT_EQ(ContentAssetUtil::GetAssetAvailability("Level_404", false),
              AssetAvailability::NotAvailable);
    EXPECT_EQ(Await(ContentAssetUtil::GetAssetAvailabilityWithSizeAsync("Level_404", false)),
              Result(AssetAvailability::NotAvailable, 0));
    // One size request for each of the two loud calls; each also logs one error.
    EXPECT_EQ(Requests("GetDownloadSize(Level_404)"), 2);
    ASSERT_EQ(log.Count(engine::LogType::Error), 2);
    for (const auto& entry : log.Entries()) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test and the rest of the message is left open.
        EXPECT_EQ(entry.message.rfind("IsAssetAvailable(Level_404)", 0), 0u) << entry.message;
    }
}

TEST_F(ContentAssetUtilTest, AnEmptyCatalogueIsAskedAgainOnTheNextQuery) {
    // This system knows no keys, not even the fixture's Level_1. An empty key set is not kept, so
    // each of the two queries initialises again and the count is 2, where a filled set would give
    // 1.
    auto empty = std::make_shared<content::ScriptedContentSystem>();
    content::IContentSystem::SetInstance(empty);
    EXPECT_EQ(ContentAssetUtil::GetAssetAvailabilitySilent("Level_1"),
              AssetAvailability::NotAvailable);
    EXPECT_EQ(ContentAssetUtil::GetAssetAvailabilitySilent("Level_1"),
              AssetAvailability::NotAvailable);
    const auto& requests = empty->Requests();
    EXPECT_EQ(std::count(requests.begin(), requests.end(), "Initialize"), 2);
}

}  // namespace
}  // namespace pev
