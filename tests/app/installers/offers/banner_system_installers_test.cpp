// The banners' four installers: run-wide state and configuration, one converter per app run,
// one controller per map or level scene.
#include "app/installers/offers/banner_system_installers.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/installers/installer_fixture.h"
#include "foundation/models/core_data_model.h"
#include "foundation/save/save_file.h"
#include "levelend/hard_levels/hard_levels_base_so.h"
#include "offers/banners/banners_config.h"
#include "offers/banners/banners_data_converter.h"
#include "offers/banners/banners_data_model.h"
#include "offers/banners/banners_system_controller.h"
#include "platform/base/file_system.h"
#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "startup/remote_data/fake_remote_config.h"

namespace pev {
namespace {

// Sets up a project container with the banners' project installer and lets a test add scenes
// beneath it. The main scene installer keeps static state that survives from test to test, so it
// is reset both on the way in and on the way out.
class BannerSystemInstallersTest : public test::InstallerFixture {
  protected:
    BannerSystemInstallersTest() {
        BannerSystemMainSceneInstaller::ResetForTests();
        project->Bind<IRemoteConfig>().FromInstance(std::make_shared<test::FakeRemoteConfig>());
        project->Bind<CoreDataModel>().FromInstance(std::make_shared<CoreDataModel>());
        project->Bind<HardLevelsBaseSO>().FromInstance(hardLevels.get()).AsSingle();
        project->QueueForInject(hardLevels.get());
        BannerSystemProjectInstaller().InstallBindings(*project);
        project->Build();
    }
    ~BannerSystemInstallersTest() override { BannerSystemMainSceneInstaller::ResetForTests(); }

    // Stands in for loading a scene: makes a child of the project container, puts the installer on
    // a new object, runs it and builds the child. Whoever calls it holds the scene's container
    // through the returned pointer.
    template <class TInstaller>
    std::shared_ptr<di::Container> Scene() {
        auto scene = project->CreateSubContainer();
        auto* object = engine::GameObject::Create("Installers");
        object->AddComponent<TInstaller>()->InstallBindings(*scene);
        scene->Build();
        return scene;
    }

    // Declared before the project container, so it is constructed first and destroyed last. The
    // container is given only a raw pointer to it, and this member remains the owner.
    std::unique_ptr<HardLevelsBaseSO> hardLevels = std::make_unique<HardLevelsBaseSO>();
    std::shared_ptr<di::Container> project = di::Container::Create();
};

TEST_F(BannerSystemInstallersTest, ARunHasOneStateAndOneConverterAndEachSceneItsController) {
    auto model = project->Resolve<BannersDataModel>();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model, project->Resolve<BannersDataProvider>()->Model);
    EXPECT_NE(project->Resolve<BannersInitializer>(), nullptr);
    // The frozen copy is written at start-up; the state only with its first change.
    EXPECT_TRUE(File::Exists(kBannersConfigPath.ToPathData().PersistentFilePath() + "x"));
    EXPECT_FALSE(File::Exists(SaveFile::PathOf("bandm")));

    Scene<BannerSystemMainSceneInstaller>();
    // Resolved from the project although the installer was given a scene's container: the
    // converter is bound in the parent, so it does not depend on the scene that started it.
    auto converter = project->Resolve<BannersDataConverter>();
    ASSERT_NE(converter, nullptr);
    // Reloading the boot scene keeps the one converter.
    Scene<BannerSystemMainSceneInstaller>();
    // The count would show a second binding, and the pointer comparison below would show a
    // replaced one.
    EXPECT_EQ(project->ResolveAll<BannersDataConverter>().size(), 1u);
    EXPECT_EQ(project->Resolve<BannersDataConverter>(), converter);

    auto map = Scene<BannerSystemMapSceneInstaller>();
    auto level = Scene<BannerSystemGameSceneInstaller>();
    auto mapController = map->Resolve<BannersSystemController>();
    auto levelController = level->Resolve<BannersSystemController>();
    ASSERT_NE(mapController, nullptr);
    ASSERT_NE(levelController, nullptr);
    EXPECT_NE(mapController, levelController);
    // The limit interface must lead to the level's own controller. A separate object behind it
    // would not share that controller's state.
    EXPECT_EQ(level->Resolve<IPlayOnBannerViewLimit>().get(), levelController.get());
    // The controllers belong to their scenes, so the project container must stay without one even
    // after both scenes were built.
    EXPECT_FALSE(project->HasBinding<BannersSystemController>());
}

}  // namespace
}  // namespace pev
