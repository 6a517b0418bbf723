/*
 * Tests a collection that updates the content catalogue, then runs its downloaders in sequence or
 * in parallel and reports their summed progress. The first fixture installs a scripted content
 * system as the global instance, so a test decides how far a download gets and can read the
 * requests made; the second swaps in a real system backed by a local HTTP server. Most tests start
 * InitializeAsync, directly or through a boot helper, and run frames until its task completes. Two
 * results are kept apart: IsInitialized lets the boot go on, while IsDownloadComplete also needs
 * the pass to have succeeded.
 */
#include "startup/bundles/bundle_downloader_collection.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/async/sync_context_util.h"
#include "platform/content/content_system.h"
#include "platform/content/scripted_content_system.h"
#include "platform/di/container.h"
#include "platform/tasks/frame_tasks.h"
#include "startup/bundles/download_statuses.h"
#include "startup/bundles/simple_bundle_downloader.h"
#include "support/local_http_server.h"
#include "support/log_capture.h"
#include "support/served_content.h"
#include "support/temp_folder.h"
#include "support/test_app.h"

namespace pev {
namespace {

using content::AsyncOperationStatus;

// A downloader whose status and outcome the test sets.
class FixedDownloader : public IBundleDownloader {
  public:
    // Independent of result and runs: a run does not change the status, so a progress test can set
    // it by hand.
    content::DownloadStatus status = DownloadStatuses::DownloadNotStarted;
    AsyncOperationStatus result = AsyncOperationStatus::Succeeded;
    bool throws = false;
    int runs = 0;

    content::DownloadStatus Status() const override { return status; }
    tasks::FrameTask<AsyncOperationStatus> DownloadBundleAsync() override {
        ++runs;
        // Hands back a failed task rather than throwing from the call; the run is already counted
        // by then.
        if (throws)
            return tasks::FrameTasks::FromException<AsyncOperationStatus>(
                std::make_exception_ptr(std::runtime_error("disk full")));
        return tasks::FrameTasks::FromResult(result);
    }
};

class BundleDownloaderCollectionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SyncContextUtil::Initialize();
        // Replaces the global content system for the test. TearDown puts back the instance that
        // contentWas_ read when the fixture was constructed, before SetUp ran.
        content::IContentSystem::SetInstance(scripted);
        for (const char* key : {"Level_1", "Room_1"}) {
            content::ScriptedContentSystem::ScriptedKey s;
            s.downloadSize = 100;
            scripted->SetKey(key, s);
        }
    }
    void TearDown() override { content::IContentSystem::SetInstance(contentWas_); }

    // Starts the boot's pass and runs frames until the collection is initialised.
    bool Boot(BundleDownloaderCollection& collection, int maxFrames = 2000) {
        // Kept in a member so the test can still inspect the task afterwards. The result is false
        // if the frames run out first.
        init = collection.InitializeAsync();
        return app.RunUntil([&] { return init.IsCompleted(); }, maxFrames);
    }
    std::vector<std::string> Infos() const {
        std::vector<std::string> out;
        // Other log types are left out, so a test can compare the plain messages as an exact list
        // in the order they were logged.
        for (const auto& e : log.Entries()) {
            if (e.type == engine::LogType::Log) out.push_back(e.message);
        }
        return out;
    }

    test::TestApp app;
    test::LogCapture log;
    std::shared_ptr<content::ScriptedContentSystem> scripted =
        std::make_shared<content::ScriptedContentSystem>();
    tasks::Task<> init;

  private:
    std::shared_ptr<content::IContentSystem> contentWas_ = content::IContentSystem::Instance();
};

TEST_F(BundleDownloaderCollectionTest, UpdatesTheCatalogueThenRunsTheDownloadersInOrder) {
    scripted->SetCatalogUpdates({"catalog_tolvane"});
    // Downloads now stay open until the test completes them, which makes the order between the two
    // downloaders visible.
    scripted->SetManualDownloads(true);
    auto levels = std::make_shared<SimpleBundleDownloader>(std::vector<std::string>{"Level_1"});
    auto rooms = std::make_shared<SimpleBundleDownloader>(std::vector<std::string>{"Room_1"});
    BundleDownloaderCollection collection({levels, rooms}, false);
    EXPECT_FALSE(collection.IsParallelDownload());

    init = collection.InitializeAsync();
    EXPECT_TRUE(init == collection.InitializeAsync());  // one pass for every caller
    ASSERT_TRUE(app.RunUntil([&] { return scripted->RunningDownloads().size() == 1; }, 100));
    // The room download waits for the level download.
    EXPECT_EQ(scripted->Requests(),
              (std::vector<std::string>{"CheckForCatalogUpdates", "UpdateCatalogs(catalog_tolvane)",
                                        "Download(Level_1)"}));
    scripted->AdvanceDownload(scripted->RunningDownloads()[0], 25);
    // The level download has 25 of 100 bytes and the room downloader, not started yet, counts as 0
    // of 1: (25 + 0) / (100 + 1).
    EXPECT_FLOAT_EQ(collection.DownloadProgress(), 25.0f / 101.0f);

    scripted->CompleteDownload(scripted->RunningDownloads()[0]);
    // Three requests were made before, so the fourth is the one let through by the end of the
    // level download.
    ASSERT_TRUE(app.RunUntil([&] { return scripted->Requests().size() == 4; }, 200));
    EXPECT_EQ(scripted->Requests().back(), "Download(Room_1)");
    EXPECT_FALSE(collection.IsInitialized());
    scripted->CompleteDownload(scripted->RunningDownloads()[0]);
    ASSERT_TRUE(app.RunUntil([&] { return init.IsCompleted(); }, 200));

    EXPECT_TRUE(init.IsCompletedSuccessfully());
    EXPECT_TRUE(collection.IsInitialized());
    EXPECT_TRUE(collection.IsDownloadComplete());
    EXPECT_FLOAT_EQ(collection.DownloadProgress(), 1.0f);
    EXPECT_EQ(Infos(), (std::vector<std::string>{"Checking for catalogs...", "Updating catalogs...",
                                                 "Done."}));
}

TEST_F(BundleDownloaderCollectionTest, NoChangedCatalogueMeansNoUpdate) {
    // With no downloaders there is nothing that can fail after the catalogue check, so the pass
    // still ends as complete.
    BundleDownloaderCollection collection({}, false);
    ASSERT_TRUE(Boot(collection));
    EXPECT_EQ(scripted->Requests(), std::vector<std::string>{"CheckForCatalogUpdates"});
    EXPECT_EQ(Infos(), (std::vector<std::string>{"Checking for catalogs...", "Done."}));
    EXPECT_TRUE(collection.IsDownloadComplete());
}

TEST_F(BundleDownloaderCollectionTest, ACatalogueErrorStopsThePassButTheBootGoesOn) {
    scripted->SetCatalogFailure("host unreachable");
    auto downloader = std::make_shared<FixedDownloader>();
    BundleDownloaderCollection collection({downloader}, false);

    ASSERT_TRUE(Boot(collection));

    // The error is logged inside the pass and does not reach the task, so whoever awaits the boot
    // sees success. IsDownloadComplete is what tells the two outcomes apart.
    EXPECT_TRUE(init.IsCompletedSuccessfully());
    EXPECT_TRUE(collection.IsInitialized());
    EXPECT_FALSE(collection.IsDownloadComplete());
    EXPECT_EQ(downloader->runs, 0);
    ASSERT_EQ(log.Count(engine::LogType::Exception), 1);
    EXPECT_TRUE(log.Contains("Caught exception while updating catalog. ---> "));
    EXPECT_TRUE(log.Contains("host unreachable"));
    EXPECT_FALSE(log.Contains("Done."));
}

// Fixed: a pass in which a downloader failed used to count as a complete download.
TEST_F(BundleDownloaderCollectionTest, AFailedDownloaderIsLoggedAndTheNextStillRuns) {
    // A result of None spoils the pass just as Failed does, and so does a failure in parallel
    // mode.
    struct Case {
        AsyncOperationStatus first;
        bool parallel;
    };
    for (const Case c :
         {Case{AsyncOperationStatus::Failed, false}, Case{AsyncOperationStatus::None, false},
          Case{AsyncOperationStatus::Failed, true}}) {
        SCOPED_TRACE(std::string(content::ToString(c.first)) + (c.parallel ? " parallel" : ""));
        // The log belongs to the fixture and is shared by the cases, so messages from the previous
        // case must go before the checks.
        log.Clear();
        auto first = std::make_shared<FixedDownloader>();
        first->result = c.first;
        auto second = std::make_shared<FixedDownloader>();
        BundleDownloaderCollection collection({first, second}, c.parallel);

        ASSERT_TRUE(Boot(collection));

        EXPECT_EQ(second->runs, 1);
        EXPECT_TRUE(log.ContainsExact(std::string("FixedDownloader download status: ") +
                                      content::ToString(c.first)));
        EXPECT_FALSE(collection.IsDownloadComplete());
        EXPECT_TRUE(collection.IsInitialized());
        EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
    }
}

TEST_F(BundleDownloaderCollectionTest, AFirstDownloaderThatTimesOutStillLetsTheSecondRun) {
    scripted->SetManualDownloads(true);
    auto levels = std::make_shared<SimpleBundleDownloader>(std::vector<std::string>{"Level_1"});
    auto second = std::make_shared<FixedDownloader>();
    BundleDownloaderCollection collection({levels, second}, false);
    init = collection.InitializeAsync();
    // Nothing advances the level download, and 10 s is longer than the 7 s without progress that
    // SimpleBundleDownloader tolerates.
    app.RunSeconds(10);
    ASSERT_TRUE(app.RunUntil([&] { return init.IsCompleted(); }, 10));
    EXPECT_TRUE(log.ContainsExact("Download timed out."));
    EXPECT_TRUE(log.ContainsExact("SimpleBundleDownloader download status: Failed"));
    EXPECT_EQ(second->runs, 1);
    EXPECT_FALSE(collection.IsDownloadComplete());
}

TEST_F(BundleDownloaderCollectionTest, AThrowingDownloaderEndsTheLoop) {
    auto first = std::make_shared<FixedDownloader>();
    first->throws = true;
    auto second = std::make_shared<FixedDownloader>();
    BundleDownloaderCollection collection({first, second}, false);
    ASSERT_TRUE(Boot(collection));
    // Unlike a failed status, an exception leaves the loop, so the second downloader does not get
    // its turn. The boot still counts as initialised.
    EXPECT_EQ(second->runs, 0);
    EXPECT_TRUE(log.Contains("Caught exception while downloading bundles ---> disk full"));
    EXPECT_FALSE(collection.IsDownloadComplete());
    EXPECT_TRUE(collection.IsInitialized());
}

TEST_F(BundleDownloaderCollectionTest, ProgressAddsUpTheDownloadersBytes) {
    auto ended = std::make_shared<FixedDownloader>();
    ended->status = DownloadStatuses::DownloadComplete;
    auto idle = std::make_shared<FixedDownloader>();
    // The collection is not started here; progress is read from the statuses as they stand. 1 of 1
    // and 0 of 1 give 1/2.
    BundleDownloaderCollection collection({ended, idle}, false);
    EXPECT_FLOAT_EQ(collection.DownloadProgress(), 0.5f);

    // The ended downloader still adds its 1 of 1, hence the final 1 in both sums. 3'000'000'000 is
    // above 2'147'483'647, the largest signed 32-bit value, so the sums need a wider type.
    idle->status = {3'000'000'000LL, 1'500'000'000LL, false};  // beyond 32 bits
    EXPECT_FLOAT_EQ(collection.DownloadProgress(), 1'500'000'001.0f / 3'000'000'001.0f);

    // Nothing to download at all reads as complete, never as 0/0.
    idle->status = {0, 0, false};
    ended->status = {0, 0, true};
    EXPECT_FLOAT_EQ(collection.DownloadProgress(), 1.0f);
    EXPECT_FLOAT_EQ(BundleDownloaderCollection({}, false).DownloadProgress(), 1.0f);
}

TEST_F(BundleDownloaderCollectionTest, TheContainerHandsOverEveryDownloaderInBindingOrder) {
    auto container = di::Container::Create();
    container->Bind<IBundleDownloader>()
        .FromInstance(std::make_shared<SimpleBundleDownloader>(std::vector<std::string>{"Level_1"}))
        .AsCached();
    container->Bind<IBundleDownloader>().To<FixedDownloader>().AsCached();
    // Registers the collection under its own type and its interfaces, so it is found as an
    // IInitializeAsync too. The argument false is the parallel flag; the downloaders come from the
    // bindings above.
    container->BindInterfacesAndSelfTo<BundleDownloaderCollection>()
        .AsSingle()
        .NonLazy()
        .WithArguments(false);
    container->Build();
    auto collection = container->Resolve<BundleDownloaderCollection>();
    ASSERT_EQ(collection->BundleDownloaders().size(), 2u);
    EXPECT_TRUE(dynamic_cast<SimpleBundleDownloader*>(collection->BundleDownloaders()[0].get()));
    EXPECT_EQ(container->ResolveAll<IInitializeAsync>().size(), 1u);
    container->Dispose();
}

// The real content system and the local content server: the catalogue changes on the server,
// the pass updates it and downloads the new packages; with the server gone it logs and ends.
class BundleCollectionOverHttpTest : public BundleDownloaderCollectionTest {
  protected:
    void SetUp() override {
        // The base comes first: it installs the scripted system, which the last line of this
        // method replaces with the real one. The inherited TearDown then restores the earlier
        // instance.
        BundleDownloaderCollectionTest::SetUp();
        test::ServedContent remote(served.Path());
        remote.AddFolderBundle("levels_1", "levels_1", {{"Level_200.json", "{}"}});
        remote.AddFolderBundle("rooms_1", "rooms_1", {{"Room_7.json", R"({"room": 7})"}});
        remote.AddEntry("Level_200", "levels_1", "Level_200.json");
        remote.AddEntry("Room_7", "rooms_1", "Room_7.json");
        remote.Publish("", "v1");
        ASSERT_TRUE(server.Start());
        content::ContentSettings settings;
        // Nothing is written to this folder, so the packages have to come from the server.
        settings.builtInFolder = shipped.Path();
        settings.cacheFolder = data.File("content");
        settings.remoteCatalogAddress = server.BaseUrl() + "/catalog_tolvane.json";
        system = std::make_shared<content::ContentSystem>(settings);
        content::IContentSystem::SetInstance(system);
    }
    // Transfers go over a real local HTTP server, so no frame limit is passed here as it is in
    // Boot.
    bool BootInRealTime(BundleDownloaderCollection& collection) {
        init = collection.InitializeAsync();
        return test::RunFramesUntil(app, [&] { return init.IsCompleted(); });
    }

    test::TempFolder shipped;
    test::TempFolder served;
    test::TempDataFolder data;
    // Initialised from served.Path(), so served must be declared above it.
    test::LocalHttpServer server{served.Path()};
    std::shared_ptr<content::ContentSystem> system;
};

TEST_F(BundleCollectionOverHttpTest, DownloadsThePackagesOfBothDownloaders) {
    // The system starts with the first catalogue; the server then publishes a second.
    auto start = system->InitializeAsync();
    // Blocks until the first catalogue is loaded, so that the publish below counts as an update.
    // The handle is then released by hand.
    start.WaitForCompletion();
    start.Release();
    // Describes the whole catalogue again, old entries included, with levels_2 and Level_201 as
    // the addition.
    test::ServedContent next(served.Path());
    next.AddFolderBundle("levels_1", "levels_1", {{"Level_200.json", "{}"}});
    next.AddFolderBundle("levels_2", "levels_2", {{"Level_201.json", "{}"}});
    next.AddFolderBundle("rooms_1", "rooms_1", {{"Room_7.json", R"({"room": 7})"}});
    next.AddEntry("Level_200", "levels_1", "Level_200.json");
    next.AddEntry("Level_201", "levels_2", "Level_201.json");
    next.AddEntry("Room_7", "rooms_1", "Room_7.json");
    next.Publish("", "v2");

    // Level_202 is in neither catalogue, yet the pass is expected to end as complete with the keys
    // that exist.
    auto levels = std::make_shared<SimpleBundleDownloader>(
        std::vector<std::string>{"Level_200", "Level_201", "Level_202"});
    auto rooms = std::make_shared<SimpleBundleDownloader>(std::vector<std::string>{"Room_7"});
    BundleDownloaderCollection collection({levels, rooms}, false);
    ASSERT_TRUE(BootInRealTime(collection));

    EXPECT_TRUE(collection.IsDownloadComplete());
    EXPECT_TRUE(log.ContainsExact("Updating catalogs..."));
    EXPECT_EQ(server.RequestCount("/levels_2/Level_201.json"), 1);
    EXPECT_EQ(server.RequestCount("/rooms_1/Room_7.json"), 1);
    EXPECT_FLOAT_EQ(collection.DownloadProgress(), 1.0f);
    auto size = system->GetDownloadSizeAsync(std::vector<std::string>{"Level_201", "Room_7"});
    // With 0 bytes left to fetch, the packages must already be held locally after the pass.
    EXPECT_EQ(size.WaitForCompletion(), 0);
    size.Release();
}

TEST_F(BundleCollectionOverHttpTest, AnUnreachableHostEndsThePassWithTheCatalogueError) {
    // Stopped before the first InitializeAsync, so not even the first catalogue can be fetched.
    server.Stop();
    auto levels = std::make_shared<SimpleBundleDownloader>(std::vector<std::string>{"Level_200"});
    BundleDownloaderCollection collection({levels}, false);
    ASSERT_TRUE(BootInRealTime(collection));
    EXPECT_TRUE(collection.IsInitialized());
    EXPECT_FALSE(collection.IsDownloadComplete());
    EXPECT_TRUE(log.Contains("Caught exception while updating catalog."));
    EXPECT_EQ(levels->DownloadHandles().size(), 0u);
}

}  // namespace
}  // namespace pev
