/*
 * Checks the bindings through a real container. Building it loads the saved models at once, and
 * each model resolves to the very object its provider holds, so a change made through either is
 * the one that gets saved. A second player model under the id "UIPlayerData" is filled from the
 * saved one when it is first resolved, and from then on lives apart from it.
 */
#include "foundation/installers/player_data_installer.h"

#include <memory>

#include <gtest/gtest.h>

#include "foundation/models/core_data_model.h"
#include "foundation/models/core_data_provider.h"
#include "foundation/models/player_data.h"
#include "foundation/models/player_data_provider.h"
#include "foundation/models/player_data_synchronizer.h"
#include "foundation/models/settings_data_model.h"
#include "foundation/models/settings_data_provider.h"
#include "foundation/save/save_test_support.h"
#include "platform/di/container.h"
#include "platform/di/project_context.h"
#include "platform/engine/game_object.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

using engine::LogType;

class PlayerDataInstallerTest : public test::SaveFixture {
  protected:
    // The installer is a temporary and is gone before the container is built, so the bindings have
    // to work without it.
    std::shared_ptr<di::Container> Build() {
        auto container = di::Container::Create();
        PlayerDataInstaller().InstallBindings(*container);
        container->Build();
        return container;
    }

    // Set before a test calls Build, because the new player's items come from it while the
    // container is being built.
    test::CatalogueScope catalogue{
        ConsumableItemNamesModel{2,
                                 {ConsumableItemModel{"VirtualCurrency", 100, false, -1},
                                  ConsumableItemModel{"Energy", 5, false, 5}}}};
};

TEST_F(PlayerDataInstallerTest, BuildingTheContainerLoadsTheModelsAndBindsThemToTheirProviders) {
    // Only the core file exists beforehand, so the "pyr" file found below must have been created
    // by the build itself.
    WriteEncrypted("crd", R"({"_currentLevel":14})");
    auto container = Build();
    EXPECT_EQ(log.Count(LogType::Error), 0);

    // Read while the container was built, before anything asked for them.
    EXPECT_EQ(Reads("CoreDataHandler"), 1);
    EXPECT_TRUE(Exists("pyr"));

    auto playerData = container->Resolve<PlayerData>();
    // Compares pointers: a second PlayerData would have equal values at first, but its changes
    // would not be followed by the handler.
    EXPECT_EQ(playerData, container->Resolve<PlayerDataProvider>()->Model);
    EXPECT_EQ(playerData->ConsumableData().Item("VirtualCurrency")->Amount(), 100);

    auto core = container->Resolve<CoreDataModel>();
    EXPECT_EQ(core, container->Resolve<CoreDataProvider>()->Model);
    EXPECT_EQ(core->CurrentLevel(), 14);
    EXPECT_EQ(container->Resolve<SettingsDataModel>(),
              container->Resolve<SettingsDataProvider>()->Model);
    EXPECT_EQ(container->Resolve<SettingsDataModel>()->Music(), 100.0f);
    // Two resolves give the same object, so the synchronizer is shared and not made anew for each
    // caller.
    EXPECT_EQ(container->Resolve<PlayerDataSynchronizer>(),
              container->Resolve<PlayerDataSynchronizer>());
}

TEST_F(PlayerDataInstallerTest, TheDisplayCopyIsSynchronisedOnFirstResolveAndNeverSaved) {
    auto container = Build();
    auto playerData = container->Resolve<PlayerData>();
    playerData->ConsumableData().Add(pev::ConsumableData{ConsumableItem("VirtualCurrency", 20)});
    // Taken after the saved model's own Add has been written, so a later difference could only
    // come from the display copy.
    const auto saved = File::ReadAllBytes(PathOf("pyr"));

    // The first resolve does the copying, which is why the amount is 100 + 20 = 120 and not the
    // 100 present when the container was built.
    auto display = container->ResolveId<PlayerData>("UIPlayerData");
    ASSERT_NE(display, playerData);
    EXPECT_EQ(display, container->ResolveId<PlayerDataProvider>("UIPlayerData")->Model);
    EXPECT_EQ(display->ConsumableData().Item("VirtualCurrency")->Amount(), 120);
    EXPECT_EQ(display->ConsumableData().Item("Energy")->MaxCount(), 5);
    EXPECT_NE(display->ConsumableData().Item("Energy"),
              playerData->ConsumableData().Item("Energy"));

    // Cached: a later resolve neither copies again nor makes another object.
    display->ConsumableData().Item("VirtualCurrency")->SetAmount(7);
    EXPECT_EQ(container->ResolveId<PlayerData>("UIPlayerData"), display);
    EXPECT_EQ(display->ConsumableData().Item("VirtualCurrency")->Amount(), 7);

    // A list change and a model change are the two kinds of event that cause a write on the saved
    // model; on the display copy neither may touch the file.
    display->ConsumableData().Add(pev::ConsumableData{ConsumableItem("VirtualCurrency", 1)});
    display->SetItemVersion(99);
    EXPECT_EQ(File::ReadAllBytes(PathOf("pyr")), saved);
    EXPECT_EQ(playerData->ConsumableData().Item("VirtualCurrency")->Amount(), 120);
}

}  // namespace
}  // namespace pev
