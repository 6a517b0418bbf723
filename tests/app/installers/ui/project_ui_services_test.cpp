/*
 * Builds the whole project context and checks the haptics, the local notification series and the
 * push registration found in its container. A local notification device is made the current
 * instance before the context is built, so the services work against it. Tests drive them through
 * pause signals, pushes raised on the device and frames of the world, then read the device's
 * pending list and the log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "app/installers/installer_fixture.h"
#include "app/scene_builders/project_context_builder.h"
#include "foundation/async/i_initialize_async.h"
#include "foundation/lifecycle/signal_application_pause.h"
#include "foundation/models/settings_data_model.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "platform/sdk/notifications.h"
#include "startup/contexts/pev_project_context.h"
#include "ui/haptics/gameplay_haptic_controller.h"
#include "ui/haptics/haptic_constant_asset.h"
#include "ui/notifications/local_notification_base.h"
#include "ui/notifications/remote_notification_registration.h"

namespace pev {
namespace {

// The ui services the project context installs from the shipped data.
class ProjectUiServicesTest : public test::InstallerFixture {
  protected:
    // Set in the constructor so that it precedes any Build call, and cleared in the destructor so
    // that the next test does not find this device.
    ProjectUiServicesTest() { sdk::INotifications::SetInstance(device); }
    ~ProjectUiServicesTest() override { sdk::INotifications::SetInstance(nullptr); }

    // Left to each test to call, so that the device can be prepared first. The container stays
    // with the project context; callers get a reference only.
    di::Container& Build() {
        project = BuildProjectContext(world->App().Loop(), world->Runtime());
        return *project->GetContainer();
    }

    std::shared_ptr<sdk::LocalNotifications> device = std::make_shared<sdk::LocalNotifications>();
    PevProjectContext* project = nullptr;
};

TEST_F(ProjectUiServicesTest, HapticsAreOneControllerAndTheShippedTable) {
    auto& container = Build();
    // Counts the bindings, so a second controller would be noticed.
    EXPECT_EQ(container.ResolveAll<GameplayHapticController>().size(), 1u);
    auto table = container.Resolve<GamePlayHapticDataHolder>();
    ASSERT_NE(table, nullptr);
    for (const char* name : {"ItemClick", "ItemMerge"}) {
        const auto* preset = table->GetGamePlayHapticData(name);
        ASSERT_NE(preset, nullptr) << name;
        EXPECT_FALSE(preset->hapticConstants.empty()) << name;
    }
}

TEST_F(ProjectUiServicesTest, WelcomeBackSeriesIsReadFromItsDocumentWithDistinctIdsAndTexts) {
    auto& container = Build();
    auto welcome = container.Resolve<LocalNotificationWelcomeBack>();
    ASSERT_NE(welcome, nullptr);
    container.Resolve<SettingsDataModel>()->SetNotification(true);
    // Empties the list first, so that what is pending later comes from the pause signal alone.
    device->CancelAll();

    container.Resolve<di::SignalBus>()->Fire(SignalApplicationPause{true});
    const auto pending = device->Pending();
    // With fewer than two entries the check for distinct ids would hold trivially.
    ASSERT_GE(pending.size(), 2u);
    std::set<int> ids;
    for (const auto& n : pending) {
        ids.insert(n.id);
        // An English text, not its key: every key of the series is in the table.
        EXPECT_EQ(n.title.find("WelcomeBack_"), std::string::npos) << n.id;
        EXPECT_EQ(n.text.find("WelcomeBack_"), std::string::npos) << n.id;
        EXPECT_FALSE(n.title.empty());
    }
    // The set drops duplicates: ids 1, 1 and 2 would leave a size of 2 against 3 pending entries.
    EXPECT_EQ(ids.size(), pending.size());
    // Coming back from the pause must withdraw the whole series.
    container.Resolve<di::SignalBus>()->Fire(SignalApplicationPause{false});
    EXPECT_TRUE(device->Pending().empty());
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(ProjectUiServicesTest, PushRegistrationWaitsForTheEngineServicesAndNeverLogsTheToken) {
    auto& container = Build();
    auto engineServices = container.ResolveId<IInitializeAsync>("EngineServicesInitializer");
    ASSERT_NE(engineServices, nullptr);
    ASSERT_TRUE(world->RunUntil([&] { return engineServices->IsInitialized(); }, 10));
    EXPECT_TRUE(engineServices->InitializeAsync().IsCompleted());
    // Bound under its id only: the boot check does not list it.
    for (const auto& awaited : container.ResolveAll<IInitializeAsync>())
        EXPECT_NE(awaited.get(), engineServices.get());

    auto registration = container.Resolve<RemoteNotificationRegistration>();
    ASSERT_NE(registration, nullptr);
    // The token arrives while frames run, so the test waits for its log line. Checking that the
    // token's text is absent means something only after that point.
    ASSERT_TRUE(world->RunUntil(
        [&] { return log.Contains(RemoteNotificationRegistration::kTokenReceived); }, 10));
    EXPECT_FALSE(log.Contains(sdk::LocalNotifications::kLocalPushToken));

    // Each pair of the payload should get a log line of its own, in the form key - value.
    device->RaisePushReceived({{"campaign", "spring"}, {"level", "12"}});
    EXPECT_TRUE(log.Contains(RemoteNotificationRegistration::kReceived));
    EXPECT_TRUE(log.Contains("Notification data item: campaign - spring"));
    EXPECT_TRUE(log.Contains("Notification data item: level - 12"));
}

TEST_F(ProjectUiServicesTest, ARefusedPushRegistrationIsLoggedAndTheGameGoesOn) {
    // Must come before Build, so that the registration meets the refusal at its first attempt.
    device->SetPushFailure("no play services");
    Build();
    ASSERT_TRUE(world->RunUntil(
        [&] { return log.Contains(RemoteNotificationRegistration::kTokenFailed); }, 10));
    EXPECT_FALSE(log.Contains(RemoteNotificationRegistration::kTokenReceived));
}

}  // namespace
}  // namespace pev
