// The offers' notification installers, installed from the boot scene.
#include "app/installers/offers/offer_notification_installers.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/installers/installer_fixture.h"
#include "foundation/models/core_data_model.h"
#include "foundation/models/settings_data_model.h"
#include "foundation/time/i_date_time_now_provider.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "ui/notifications/recording_notification_center.h"

namespace pev {
namespace {

// Stops time at 1,800,000,000 seconds, which is eight hours into a UTC day, so Today() falls back
// 28,800 seconds to 1,799,971,200. The other times derive from that one number and cannot
// disagree.
class FixedOfferClock : public IDateTimeNowProvider {
  public:
    std::int64_t UtcNowTimestamp() const override { return 1'800'000'000; }
    DateTime UtcNow() const override { return DateTime::FromUnixSeconds(UtcNowTimestamp()); }
    // Local time equals UTC here, so the time zone of the machine has no effect on the tests.
    DateTime Now() const override { return UtcNow(); }
    DateTime Today() const override { return UtcNow().Date(); }
    bool IsUsingNetworkTime() const override { return true; }
};

// Stands in for the project context: the container is filled by hand with what the notification
// may ask for, and the installer is then run from a scene below it.
class OfferNotificationInstallersTest : public test::InstallerFixture {
  protected:
    OfferNotificationInstallersTest() {
        // The installer remembers across containers that it has run. The reset here and the one in
        // the destructor keep that memory from leaking between tests.
        TraditionalNotificationInstaller::ResetForTests();
        project->Bind<INotificationCenter>().FromInstance(
            std::make_shared<test::RecordingNotificationCenter>());
        project->Bind<di::SignalBus>().FromInstance(std::make_shared<di::SignalBus>());
        project->Bind<SettingsDataModel>().FromInstance(std::make_shared<SettingsDataModel>());
        project->Bind<CoreDataModel>().FromInstance(std::make_shared<CoreDataModel>());
        project->Bind<OffersDataModel>().FromInstance(std::make_shared<OffersDataModel>());
        project->Bind<OffersNotificationDataModel>().FromInstance(
            std::make_shared<OffersNotificationDataModel>());
        project->Bind<IDateTimeNowProvider>().FromInstance(std::make_shared<FixedOfferClock>());
        // What the boot scene's offer system installer binds first.
        project->Bind<TraditionalController>().FromInstance(
            std::shared_ptr<TraditionalController>(new TraditionalController(
                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr)));
        content.NotificationID = 4800;
    }
    ~OfferNotificationInstallersTest() override {
        TraditionalNotificationInstaller::ResetForTests();
    }

    // Plays one load of the boot scene. The scene container is a local that goes away on return,
    // so whatever the tests find afterwards has to live in the project container.
    void InstallFromAScene() {
        auto scene = project->CreateSubContainer();
        auto* object = engine::GameObject::Create("Installers");
        auto* installer = object->AddComponent<TraditionalNotificationInstaller>();
        // The reference points at the fixture's own member, which outlives each call, so no asset
        // has to be loaded.
        installer->localNotificationContentBaseSo =
            engine::Ref<LocalNotificationContentBaseSo>(&content);
        installer->InstallBindings(*scene);
    }

    std::shared_ptr<di::Container> project = di::Container::Create();
    LocalNotificationContentBaseSo content;
};

TEST_F(OfferNotificationInstallersTest, TheNotificationIsMadeOnceInTheProjectContainer) {
    InstallFromAScene();
    InstallFromAScene();  // a reload of the boot scene adds nothing
    // ResolveAll shows the number of rows; a single Resolve would not tell how many were bound.
    EXPECT_EQ(project->ResolveAll<TraditionalNotification>().size(), 1u);
    auto notification = project->Resolve<TraditionalNotification>();
    ASSERT_NE(notification, nullptr);
    // The base type must lead to the same object as the concrete type, not to a second
    // notification.
    EXPECT_EQ(project->Resolve<LocalNotificationAbstractBase>(), notification);
    // With no offer running nothing is scheduled.
    EXPECT_FALSE(notification->IsSystemAvailable());
}

}  // namespace
}  // namespace pev
