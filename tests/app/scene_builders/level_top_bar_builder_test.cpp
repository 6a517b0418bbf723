// The level scene's top bar: its view under the level canvas with the anchors other parts
// of the scene point at, and the top bar and goals bound in the scene container.
#include "app/scene_builders/level_top_bar_builder.h"
#include "gameplay/level/level_documents.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/installers/installer_fixture.h"
#include "app/scene_builders/level_common_scene_builder.h"
#include "app/scene_builders/main_scene_builder.h"
#include "app/scene_builders/project_context_builder.h"
#include "foundation/data_carrier/data_carrier.h"
#include "foundation/data_carrier/data_carrier_ids.h"
#include "gameplay/goals/goal_manager.h"
#include "gameplay/level/i_level_data_provider_vared3a.h"
#include "gameplay/level/scriptable_level_vared3a.h"
#include "gameplay/topbar/game_top_bar.h"
#include "gameplay/topbar/timer_group_referencer.h"
#include "platform/di/container.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/ui_test_driver.h"
#include "startup/contexts/pev_project_context.h"
#include "startup/contexts/pev_scene_context.h"
#include "startup/scenes/scene_names.h"

namespace pev {
namespace {

using Level = ScriptableLevelVared3A;

// Builds the level scene around a level document and checks that its top bar is bound in the scene
// container and laid out under the level canvas. The constructor registers the scenes, builds the
// project context, puts the level in the project's carrier and then loads the scene, so the test
// body starts with a live scene. The test resolves the top bar and its collaborators from that
// scene's container, then looks up the view's anchors by path.
class LevelTopBarSceneTest : public test::InstallerFixture {
  protected:
    LevelTopBarSceneTest() {
        world->Scenes().RegisterScene(SceneNames::Main, &MainSceneBuilder::Build);
        world->Scenes().RegisterScene(SceneNames::Game, &LevelCommonSceneBuilder::Build);
        auto* project = BuildProjectContext(world->App().Loop(), world->Runtime());
        auto level = Level::FromDocument("Level_12", test::LevelDocument(12, 1, 80));
        // The carrier belongs to the project container, so the level can be set before any scene
        // exists; setting it after the load would leave the scene to be built without it.
        project->GetContainer()
            ->ResolveId<DataCarrier<std::shared_ptr<Level>>>(DataCarrierIds::ScriptableLevelId)
            ->SetData(level);
        world->Scenes().LoadScene(SceneNames::Game);
        world->RunFrame();
    }
    // Dereferences the found context unchecked, so call it only once the scene is loaded.
    di::Container& Scene() {
        return *world->Runtime().FindFirstObjectOfType<PevSceneContext>()->GetContainer();
    }
};

TEST_F(LevelTopBarSceneTest, TheSceneBindsTheTopBarOverTheShippedViewWithItsAnchors) {
    auto topBar = Scene().Resolve<GameTopBar>();
    ASSERT_NE(topBar->UI(), nullptr);
    // Compares addresses: the container must hand out the very view the top bar drives, not a
    // second instance.
    EXPECT_EQ(Scene().Resolve<GameTopBarUI>().get(), topBar->UI());
    EXPECT_NE(Scene().Resolve<TimerGroupReferencer>(), nullptr);
    auto provider = Scene().Resolve<ILevelDataProviderVared3A>();
    // Compared with the provider rather than with literals, so the check holds if the document's
    // numbers change.
    EXPECT_EQ(topBar->LevelNumber(), provider->LevelNumber());
    EXPECT_EQ(topBar->LevelTime(), provider->LevelTime());
    EXPECT_NE(Scene().Resolve<GoalManager>(), nullptr);

    const std::string root =
        std::string(LevelTopBarBuilder::kCanvasName) + "/" + LevelTopBarBuilder::kTopBarName + "/";
    // Each anchor is appended to the root, giving canvas/top bar/TimeGroup/LevelTimer for the
    // first; renaming a node on the path fails here.
    for (const char* anchor : {"TimeGroup/LevelTimer", "TimeGroup/TimerIcon", "SpecialItemCounter",
                               "CoinBarAnchor", "MissionGroup/GoalParent", "PauseButton"}) {
        engine::GameObject* found = engine::UiTestDriver::Find(root + anchor);
        ASSERT_NE(found, nullptr) << anchor;
        EXPECT_NE(dynamic_cast<engine::RectTransform*>(found->transform()), nullptr) << anchor;
    }
    topBar->SetUIData();
    // The expected value follows the event's availability, so the test passes with the event on or
    // off.
    EXPECT_EQ(topBar->UI()->collectibleGroup->activeSelf(), topBar->IsDailyEventAvailable());
    EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 0)
        << ::testing::PrintToString(log.Messages());
}

}  // namespace
}  // namespace pev
