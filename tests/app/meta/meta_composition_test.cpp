// The decoration game's rows in the composition: the boot scene's downloaders, the project's
// room content service and meta rewards, and the map's room.

#include <filesystem>

#include <gtest/gtest.h>

#include <memory>

#include "app/installers/boot_road_fixture.h"
#include "app/installers/meta/meta_installer.h"
#include "economy/inout/targets/in_out_targets.h"
#include "foundation/models/concept_data_model.h"
#include "foundation/models/player_data.h"
#include "meta/loading/concept_asset_loader.h"
#include "meta/loading/concept_loader.h"
#include "meta/rewards/meta_reward_controller.h"
#include "meta/room/concept_player_input_listener.h"
#include "meta/room/concept_quest_particle_target_provider.h"
#include "meta/share/camera_to_texture.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "sequence/room_chain/i_room_photo_capture.h"
#include "startup/bundles/bundle_cache_cleaner.h"
#include "startup/bundles/concept_bundle_downloader.h"
#include "startup/bundles/level_bundle_downloader.h"
#include "startup/bundles/level_number_validator.h"
#include "startup/contexts/pev_scene_context.h"
#include "startup/signals/meta_signals.h"
#include "ui/views/concept_references.h"

namespace pev {
namespace {

using MetaCompositionTest = test::BootRoadTest;

// The collection's order is the order of the downloads, so the position of each downloader is
// checked as well as its presence.
TEST_F(MetaCompositionTest, TheBootSceneRunsTheLevelThenTheRoomDownloader) {
    Boot();
    auto collection = Project().Resolve<BundleDownloaderCollection>();
    const auto& downloaders = collection->BundleDownloaders();
    ASSERT_EQ(downloaders.size(), 2u);
    // Comparing addresses shows that the collection holds the very object the container resolves,
    // not a second one. The cast matters because a base class part may lie at another address than
    // the whole object.
    EXPECT_EQ(downloaders[0].get(),
              static_cast<IBundleDownloader*>(Project().Resolve<LevelBundleDownloader>().get()));
    EXPECT_EQ(downloaders[1].get(),
              static_cast<IBundleDownloader*>(Project().Resolve<ConceptBundleDownloader>().get()));
    // Rooms 1 and 2 ship: nothing of them to fetch.
    EXPECT_TRUE(Project().Resolve<ConceptBundleDownloader>()->GetAssetKeys().empty());
    EXPECT_NE(engine::GameObject::Find("BundleCacheClearMono"), nullptr);

    auto validator = Project().Resolve<LevelNumberValidator>();
    // Two resolves must give one object; otherwise the range that Refresh works out on one would
    // not be seen by the holder of another.
    EXPECT_EQ(Project().Resolve<LevelNumberValidator>(), validator);
    // The range is read after Refresh. The lower end is fixed at 1, while the upper end is checked
    // just as above 1, so adding levels does not break the test.
    validator->Refresh();
    EXPECT_EQ(validator->Min(), 1);
    EXPECT_GT(validator->Max(), 1);
}

TEST_F(MetaCompositionTest, TheProjectHoldsTheRoomContentServiceAndTheMetaRewards) {
    Boot();
    auto assets = Project().Resolve<ConceptAssetLoader>();
    ASSERT_NE(assets->ReferenceHolder(), nullptr);
    // The list names the rooms of the whole game, including those that are not on the device yet,
    // so it has six entries whatever has been downloaded.
    EXPECT_EQ(assets->ReferenceHolder()->Concepts.size(), 6u);
    auto rewards = Project().Resolve<MetaRewardController>();
    EXPECT_EQ(rewards, Project().Resolve<MetaRewardController>());
    // Room 1 pays at quests 3 and 7, and the comparison also fixes their order. The extra
    // parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(rewards->GetRewardIndexListForConcept(1), (std::vector<int>{3, 7}));
    // Quest 0 is not in the list of 3 and 7, so it has no reward.
    EXPECT_FALSE(rewards->IsRewardExist(1, 0));
}

TEST_F(MetaCompositionTest, TheMapShowsTheCurrentRoomInFrontOfItsCamera) {
    Boot();
    world->RunSeconds(1.5);
    ASSERT_EQ(ActiveScene(), SceneNames::Map);
    auto* root = engine::GameObject::Find("ConceptLoader");
    ASSERT_NE(root, nullptr);
    auto* loader = root->GetComponent<ConceptLoader>();
    ASSERT_NE(loader, nullptr);
    // The loader object exists as soon as the map is built, but its room arrives later, so the
    // wait is for the room's controller and not for the loader.
    ASSERT_TRUE(world->App().SettleUntil([&] { return loader->ConceptController() != nullptr; }));
    EXPECT_EQ(loader->ConceptController()->ConceptIndex(), 1);
    // Being in front of the camera is checked through the sign of z alone, which leaves the exact
    // distance free to change.
    EXPECT_GT(root->transform()->position().z, 0.0f);
    EXPECT_FALSE(log.Contains("not found!"));
}

// The room chain's photo step: the map's capture writes the room's photo to the data folder
// (headless, a picture of the camera's background).
TEST_F(MetaCompositionTest, TheMapsPhotoCaptureWritesTheRoomPhoto) {
    Boot();
    world->RunSeconds(1.5);
    ASSERT_EQ(ActiveScene(), SceneNames::Map);
    auto* context = world->Runtime().FindFirstObjectOfType<PevSceneContext>();
    ASSERT_NE(context, nullptr);
    // Resolved by its interface from the scene's container, so this covers the binding as well as
    // the capture.
    auto capture = context->GetContainer()->Resolve<IRoomPhotoCapture>();
    ASSERT_NE(capture, nullptr);
    // The name has no extension: the capture adds ".jpg" itself, which is why the check below
    // appends it.
    const std::string name = CameraToTexture::PhotoName(1);
    // The file is looked for right after this call with no frame run in between, so the capture
    // has to finish writing before it returns.
    capture->CaptureToFile(name);
    EXPECT_TRUE(std::filesystem::exists(data.File(name + ".jpg")));
}

using MetaInstallerRows = test::InstallerFixture;

// Runs the installer on a container made by hand, with three of its references set and the level
// button target left empty. The row that needs the target must be left out with a log message,
// while the others still resolve.
TEST_F(MetaInstallerRows, AMissingLevelButtonTargetSkipsOnlyItsOwnRows) {
    auto container = di::Container::Create();
    // What the room loader takes when the rows are injected.
    auto bus = std::make_shared<di::SignalBus>();
    // Signals are declared before the installer runs, so that they are known to the bus when the
    // loader is injected. OptionalSubscriber allows firing them with nobody listening.
    bus->DeclareSignal<IConceptEvents::ConceptFinished>().OptionalSubscriber();
    bus->DeclareSignal<IConceptEvents::ConceptStarted>().OptionalSubscriber();
    container->Bind<di::SignalBus>().FromInstance(bus);
    container->Bind<PlayerData>().FromInstance(std::make_shared<PlayerData>());
    // A second PlayerData under its id, as the loader asks for both the real balance and the
    // displayed one.
    container->Bind<PlayerData>()
        .WithId("UIPlayerData")
        .FromInstance(std::make_shared<PlayerData>());
    // Shared by the container and the asset loader made below, so both work on the same progress.
    auto model = std::make_shared<ConceptDataModel>(1);
    container->Bind<ConceptDataModel>().FromInstance(model);
    auto* installer = engine::GameObject::Create("SceneContext")->AddComponent<MetaInstaller>();
    auto* loader = engine::GameObject::Create("Room")->AddComponent<ConceptLoader>();
    auto* target =
        engine::GameObject::Create("Stars")->AddComponent<ConceptQuestParticleTargetProvider>();
    auto* holder = engine::AssetLibrary::Instance().Load<ConceptReferenceHolder>(
        ConceptReferenceHolder::kAssetName);
    ASSERT_NE(holder, nullptr);
    installer->_conceptLoader = engine::Ref<ConceptLoader>(loader);
    installer->_conceptQuestParticleTargetProvider =
        engine::Ref<ConceptQuestParticleTargetProvider>(target);
    installer->_conceptReferenceHolder = engine::Ref<ConceptReferenceHolder>(holder);
    // In the game the project provides this service; here it has to be bound by hand before the
    // installer runs.
    container->Bind<ConceptAssetLoader>().FromInstance(
        std::make_shared<ConceptAssetLoader>(model, engine::Ref<ConceptReferenceHolder>(holder)));
    installer->InstallBindings(*container);

    // The exact text is compared through the installer's own constant, so rewording the message
    // does not break the test.
    EXPECT_TRUE(log.ContainsExact(MetaInstaller::kNoLevelButtonTarget));
    EXPECT_FALSE(container->HasBinding<BossterInOutTarget>());
    EXPECT_EQ(container->Resolve<ConceptLoader>().get(), loader);
    // The loader is bound under its own type and under two interfaces, and the three must lead to
    // the one component in the scene. Separate objects would not share the loaded room.
    EXPECT_EQ(container->Resolve<IConceptLoader>().get(), static_cast<IConceptLoader*>(loader));
    EXPECT_EQ(container->Resolve<IConceptQuestObjects>().get(),
              static_cast<IConceptQuestObjects*>(loader));
    EXPECT_EQ(container->Resolve<ITargetProvider>().get(), static_cast<ITargetProvider*>(target));
    EXPECT_EQ(container->Resolve<ConceptReferenceHolder>().get(), holder);
    // Resolving twice gives the same listener, so the row makes a single shared object.
    EXPECT_EQ(container->Resolve<ConceptPlayerInputListener>(),
              container->Resolve<ConceptPlayerInputListener>());
    // This container is local to the test, so the test disposes it itself.
    container->Dispose();
}

}  // namespace
}  // namespace pev
