/*
 * Runs two live-event installers against a real dependency container and checks what they bind,
 * what already runs after the build, and what state the resolved services hold. The fixture gives
 * each test a fresh container with a fake remote config bound in it; a test adds one installer's
 * bindings, calls Build and only then resolves. The test itself decides when the fake's fetch
 * ends, so the daily event can be examined both while it waits and afterwards.
 */
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/installers/live_events/daily_event_event_installer.h"
#include "app/installers/live_events/live_event_installer.h"
#include "foundation/async/i_initialize_async.h"
#include "foundation/async/sync_context_util.h"
#include "foundation/models/daily_event_data_model.h"
#include "foundation/models/daily_event_data_provider.h"
#include "foundation/save/save_writer.h"
#include "live_events/daily_event/data/daily_event_initializer.h"
#include "live_events/schedule/live_event_bundle_downloader.h"
#include "platform/base/file_system.h"
#include "platform/di/container.h"
#include "startup/bundles/download_statuses.h"
#include "startup/bundles/i_bundle_downloader.h"
#include "startup/remote_data/fake_remote_config.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"
#include "support/test_app.h"

namespace pev {
namespace {

class LiveEventsInstallersTest : public ::testing::Test {
  protected:
    LiveEventsInstallersTest() {
        SyncContextUtil::Initialize();
        // Binds the very object the test keeps, so Listeners() and EndFetch() act on the config
        // that the installed services subscribe to.
        container->Bind<IRemoteConfig>().FromInstance(remote);
    }

    test::TestApp app;
    test::TempDataFolder data;
    test::LogCapture log;
    std::shared_ptr<test::FakeRemoteConfig> remote = std::make_shared<test::FakeRemoteConfig>();
    // Declared last, so the fixture lets go of the container before the config, the log, the
    // temporary folder and the app.
    std::shared_ptr<di::Container> container = di::Container::Create();
};

TEST_F(LiveEventsInstallersTest, TheDailyEventInstallerStartsOneScheduleAndLoadsTheProgress) {
    DailyEventEventInstaller().InstallBindings(*container);
    container->Build();

    // Started while the container was built: one initializer waits for the fetch.
    EXPECT_EQ(remote->Listeners(), 1u);
    auto initializer = container->Resolve<DailyEventInitializer>();
    EXPECT_EQ(initializer->GetPathData().PersistentFileName(), "de");
    EXPECT_EQ(initializer->GetPathData().RemoteConfigKey(), "DailyEvent");
    EXPECT_EQ(initializer->GetPathData().ResourcesFilePath(), "DailyEvent");
    // The fetch is still open here, so the data with opening level 11 is there without any remote
    // answer.
    ASSERT_NE(initializer->CurrentData(), nullptr);
    EXPECT_EQ(initializer->CurrentData()->openingLevel, 11);
    EXPECT_EQ(container->Resolve<DailyEventInitializer>(), initializer);
    EXPECT_TRUE(container->ResolveAll<IInitializeAsync>().empty());

    auto model = container->Resolve<DailyEventDataModel>();
    EXPECT_EQ(model, container->Resolve<DailyEventDataProvider>()->Model);
    EXPECT_EQ(model->EventType(), std::nullopt);

    // A fetch that ends with false still completes the initialization, and the listener count
    // drops from 1 to 0.
    remote->EndFetch(false);
    EXPECT_TRUE(initializer->IsInitialized());
    EXPECT_EQ(remote->Listeners(), 0u);
}

TEST_F(LiveEventsInstallersTest, TheLiveEventDownloaderIsBoundAsItsOwnTypeOnly) {
    LiveEventInstaller().InstallBindings(*container);
    container->Build();
    auto downloader = container->Resolve<LiveEventBundleDownloader>();
    ASSERT_NE(downloader, nullptr);
    EXPECT_EQ(container->Resolve<LiveEventBundleDownloader>(), downloader);
    // ResolveAll answers an unbound interface with an empty list, which shows the downloader
    // cannot be reached as an IBundleDownloader.
    EXPECT_TRUE(container->ResolveAll<IBundleDownloader>().empty());
    const auto status = downloader->Status();
    EXPECT_EQ(status.TotalBytes, DownloadStatuses::DownloadNotStarted.TotalBytes);
    EXPECT_FALSE(status.IsDone);
}

}  // namespace
}  // namespace pev
