// The battle pass in the composed game: one controller and one saved model answer every
// reader (the economy, the analytics, the banner, the save migration), with no stand-in.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "app/installers/installer_fixture.h"
#include "app/installers/maintenance/maintenance_adapters.h"
#include "app/scene_builders/project_context_builder.h"
#include "economy/contracts/i_battle_pass_controller.h"
#include "foundation/lifecycle/signal_application_pause.h"
#include "foundation/models/player_data.h"
#include "foundation/models/settings_data_model.h"
#include "foundation/models/tutorial_data_model.h"
#include "foundation/player_data/consumable_names.h"
#include "foundation/save/pev_encryptor.h"
#include "foundation/save/save_file.h"
#include "foundation/save/save_file_names.h"
#include "foundation/save/save_key_setting.h"
#include "live_events/battle_pass/controller/battle_pass_controller.h"
#include "live_events/battle_pass/data/battle_pass_config.h"
#include "live_events/battle_pass/data/battle_pass_data_model.h"
#include "live_events/battle_pass/data/battle_pass_data_provider.h"
#include "live_events/battle_pass/data/battle_pass_initializer.h"
#include "platform/base/date_time.h"
#include "platform/base/device_clock.h"
#include "platform/base/file_system.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/game_object.h"
#include "platform/sdk/notifications.h"
#include "purchases/store/iap_controller.h"
#include "startup/contexts/pev_project_context.h"
#include "ui/buttons/banners/banner_contracts.h"
#include "ui/buttons/banners/scroll_view_banner.h"

namespace pev {
namespace {

class BattlePassInstallerTest : public test::InstallerFixture {
  protected:
    void TearDown() override {
        // GoogleTest runs TearDown before the fixture's destructor, so the container is disposed
        // while the world and physics it was built on still exist. The null check covers a test
        // that ends before it has built the project.
        if (project) project->GetContainer()->Dispose();
    }
    // Built by the tests themselves and not in a SetUp, because some must first put a save file, a
    // fixed clock or a notification device in place.
    PevProjectContext* project = nullptr;
};

TEST_F(BattlePassInstallerTest, OneControllerAndOneModelAnswerEveryReader) {
    project = BuildProjectContext(world->App().Loop(), world->Runtime());
    di::Container& c = *project->GetContainer();
    auto pass = c.Resolve<BattlePassController>();
    ASSERT_NE(pass, nullptr);
    ASSERT_EQ(c.ResolveAll<IBattlePassController>().size(), 1u) << "no stand-in";
    // The cast moves the pointer to the interface part of the controller, so equal addresses prove
    // that both lookups reach one object and not two of the same type.
    EXPECT_EQ(c.Resolve<IBattlePassController>().get(),
              static_cast<IBattlePassController*>(pass.get()));
    ASSERT_EQ(c.ResolveAll<IBattlePassState>().size(), 1u);
    EXPECT_EQ(c.Resolve<IBattlePassState>().get(), static_cast<IBattlePassState*>(pass.get()));

    auto model = c.Resolve<BattlePassDataModel>();
    EXPECT_EQ(model, c.Resolve<BattlePassDataProvider>()->Model);
    // The controller works on the very object the provider holds. With a copy, a purchase made
    // through the controller would not show in the model that the other readers resolve.
    EXPECT_EQ(&pass->Model(), model.get());
    ASSERT_EQ(c.ResolveAll<IBattlePassOwnership>().size(), 1u) << "no stand-in";
    EXPECT_EQ(c.Resolve<IBattlePassOwnership>().get(),
              static_cast<IBattlePassOwnership*>(model.get()));

    // The shipped definition and config, and the pass product in the store's catalogue.
    EXPECT_EQ(pass->BattlePassData().Steps.size(), 31u);
    EXPECT_EQ(c.Resolve<BattlePassConfig>()->ReminderPopupCheckPoints,
              (std::vector<int>{10, 20, 28}));
    EXPECT_FALSE(pass->ChestSpritesDict().empty());
    auto product =
        c.Resolve<IAPController<PlayerData>>()->GetProductFromID(pass->BattlePassProductId());
    ASSERT_NE(product, nullptr);
    EXPECT_TRUE(product->ConsumableDataPackage.ConsumableItems.empty())
        << "the controller pays the premium rewards";
    EXPECT_EQ(product->ProductType(), sdk::ProductType::Consumable);

    // The pass banner: shown while a pass runs for a player without the premium track.
    auto* go = engine::GameObject::Create("Banners");
    // The container creates the component, so the banner answers from the same pass that is
    // started two lines below.
    auto* banner = c.InstantiateComponent<ScrollViewBannerElementBattlePass>(*go);
    EXPECT_FALSE(banner->BannerOpenCondition()) << "no pass started yet";
    pass->StartBattlePass();
    EXPECT_TRUE(banner->BannerOpenCondition());
    // The premium purchase reaches the lives through the economy's middle man: cap 8; the
    // handled end of the pass sets it back to 5.
    const auto energy = [&c] {
        // Looked up afresh at each call, so the cap compared after the purchase and after the end
        // of the pass is that of the item the player data holds at that moment.
        return c.Resolve<PlayerData>()->ConsumableData().Item(ConsumableNames::Energy);
    };
    ASSERT_NE(energy(), nullptr);
    // One call has three effects checked here: the model becomes owned, the banner's condition
    // turns false because the player now has the premium track, and the energy cap becomes 8.
    pass->PurchaseSuccessActions(product, 7.99, "USD");
    EXPECT_TRUE(model->IsOwned());
    EXPECT_FALSE(banner->BannerOpenCondition());
    EXPECT_EQ(energy()->MaxCount(), 8);
    pass->FinishedActions();
    EXPECT_EQ(energy()->MaxCount(), 5);
    engine::Object::Destroy(go);
}

TEST_F(BattlePassInstallerTest, AnOwnedSavedPassGivesTheLifeCapOfEightOnMigration) {
    // The save must be on disk before the project is built, or the model would start without it.
    // It is encrypted with the key from the save settings, so that the game's own loading can read
    // it.
    Directory::Create(SaveFile::FolderPath());
    ASSERT_TRUE(File::WriteAllText(
        SaveFile::PathOf(SaveFileNames::BattlePassData),
        PevEncryptor(SaveKeySetting::Value()).EncryptString(R"({"_isOwned":true})")));
    project = BuildProjectContext(world->App().Loop(), world->Runtime());
    di::Container& c = *project->GetContainer();
    EXPECT_TRUE(c.Resolve<BattlePassDataModel>()->IsOwned());
    auto migration = c.Resolve<MaintenanceAdapters>();
    (void)migration->InitializeAsync();
    // The returned task is dropped and the world is not run in between, so this also requires the
    // migration to finish within the call itself.
    ASSERT_TRUE(migration->IsInitialized());
    auto energy = c.Resolve<PlayerData>()->ConsumableData().Item(ConsumableNames::Energy);
    ASSERT_NE(energy, nullptr);
    // No purchase is made in this test: the cap of 8 comes from the saved ownership alone.
    EXPECT_EQ(energy->MaxCount(), 8);
}

// The three reminders, each with its shipped content, scheduled on the device when the app
// goes to the background during a pass and taken back when it returns.
TEST_F(BattlePassInstallerTest, ThePassRemindersReachTheDeviceWithTheirEnglishTexts) {
    // Fixed before the project is built and held to the end of the test, so the start of the pass
    // and its remaining time are measured from the same instant.
    const auto clock =
        DeviceClockOverrideScope::Fixed(DateTime(2026, 3, 10, 12, 0, 0, DateTimeKind::Utc));
    auto device = std::make_shared<sdk::LocalNotifications>();
    // Installed before the project is built, so that what the game schedules lands in this object,
    // where the test can read it.
    sdk::INotifications::SetInstance(device);
    struct Unset {
        // A destructor takes the device away again even when an ASSERT returns early, so the next
        // test does not inherit it.
        ~Unset() { sdk::INotifications::SetInstance(nullptr); }
    } unset;
    project = BuildProjectContext(world->App().Loop(), world->Runtime());
    di::Container& c = *project->GetContainer();
    c.Resolve<SettingsDataModel>()->SetNotification(true);
    c.Resolve<TutorialDataModel>()->ShownTutorialsAdd(BattlePassController::kTutorialName);
    auto pass = c.Resolve<BattlePassController>();
    pass->StartBattlePass();
    // The remaining time is compared in seconds: 3 * 86400 is 259200, so more than three days must
    // be left.
    ASSERT_GT(pass->RemainingTime(), 3 * 86400);
    // The pass's own, among every feature's.
    const auto pending = [&] {
        // Keyed by id, so the order of scheduling does not matter to the comparisons below. An id
        // pending twice would show up as one entry.
        std::map<int, std::string> titles;
        for (const auto& n : device->Pending())
            if (n.id >= 4400 && n.id <= 4402) titles[n.id] = n.title;
        return titles;
    };
    auto& bus = *c.Resolve<di::SignalBus>();
    // A new pass has reached its first step: its free reward waits to be claimed.
    ASSERT_GT(pass->UnclaimedRewardCount(), 0);
    // Drops what the boot and the start of the pass may have scheduled, so the pending list shows
    // the work of the next pause alone.
    device->CancelAll();
    bus.Fire(SignalApplicationPause{true});
    EXPECT_EQ(pending(), (std::map<int, std::string>{{4400, "Your pass ends soon!"},
                                                     {4402, "Rewards are waiting!"}}));
    bus.Fire(SignalApplicationPause{false});
    EXPECT_TRUE(pending().empty());

    // Claiming changes which reminders apply: with rewards waiting the pause schedules 4400 and
    // 4402, and with none left 4401 takes the place of 4402. The end reminder 4400 is in both
    // sets.
    ASSERT_TRUE(pass->GiveUnclaimedRewards());
    ASSERT_EQ(pass->UnclaimedRewardCount(), 0);
    bus.Fire(SignalApplicationPause{true});
    EXPECT_EQ(pending(), (std::map<int, std::string>{{4400, "Your pass ends soon!"},
                                                     {4401, "A new pass has started!"}}));
    bus.Fire(SignalApplicationPause{false});
    EXPECT_TRUE(pending().empty());
}

}  // namespace
}  // namespace pev
