/*
 * Builds the project context and the level scene, then checks what the scene's container hands out
 * for the board: cameras, item spawner, input, tutorial and timer icon. The fixture puts a level
 * into the project's carrier before it loads the scene, and the test resolves through the
 * container of the scene that is then live. At the end the gameplay area is fitted and a few
 * frames run, with an error or exception in the log failing the test.
 */
#include "app/scene_builders/level_board_builder.h"
#include "gameplay/level/level_documents.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/installers/installer_fixture.h"
#include "app/scene_builders/level_common_scene_builder.h"
#include "app/scene_builders/project_context_builder.h"
#include "foundation/data_carrier/data_carrier.h"
#include "foundation/data_carrier/data_carrier_ids.h"
#include "gameplay/board/camera_holder.h"
#include "gameplay/board/game_item_spawner.h"
#include "gameplay/board/gameplay_area_controller.h"
#include "gameplay/board/input_manager.h"
#include "gameplay/board/ui_holder.h"
#include "gameplay/level/scriptable_level_vared3a.h"
#include "platform/di/container.h"
#include "startup/contexts/pev_project_context.h"
#include "startup/contexts/pev_scene_context.h"
#include "startup/scenes/scene_names.h"
#include "tutorial/controllers/game_tutorial_controller.h"

namespace pev {
namespace {

using Level = ScriptableLevelVared3A;

class LevelBoardTest : public test::InstallerFixture {
  protected:
    LevelBoardTest() {
        world->Scenes().RegisterScene(SceneNames::Game, &LevelCommonSceneBuilder::Build);
        project = BuildProjectContext(world->App().Loop(), world->Runtime());
        auto level = Level::FromDocument("Level_1", test::LevelDocument(1, 4, 75));
        project->GetContainer()
            ->ResolveId<DataCarrier<std::shared_ptr<Level>>>(DataCarrierIds::ScriptableLevelId)
            ->SetData(level);
        // The carrier is filled before this point, and the frame after it lets the load happen
        // before a test asks for the scene.
        world->Scenes().LoadScene(SceneNames::Game);
        world->RunFrame();
    }
    // The context is looked up on each call and used without a null check, so call this only once
    // the level scene is loaded.
    di::Container& Scene() {
        return *world->Runtime().FindFirstObjectOfType<PevSceneContext>()->GetContainer();
    }

    PevProjectContext* project = nullptr;
};

TEST_F(LevelBoardTest, TheLevelSceneBindsTheBoardAndItsFitRunsCleanly) {
    auto cameras = Scene().Resolve<CameraHolder>();
    ASSERT_NE(cameras->GetGameplayCamera(), nullptr);
    ASSERT_NE(cameras->GetUICamera(), nullptr);
    const engine::Vector3 forward = cameras->GetGameplayCamera()->transform()->forward();
    // A unit vector with y at -1 has almost nothing left for x and z: the tolerance of 1e-5 allows
    // a tilt of about 0.26 degrees.
    EXPECT_NEAR(forward.y, -1, 1e-5f) << "straight down";

    auto spawner = Scene().Resolve<GameItemSpawner>();
    EXPECT_GE(spawner->spawnPoints.size(), 9u);
    EXPECT_TRUE(spawner->levelItemsParent);
    auto input = Scene().Resolve<InputManager>();
    // Equal addresses mean that the interface and the class resolve to one object. The cast is
    // needed because an interface base can sit at another address than the object itself.
    EXPECT_EQ(Scene().Resolve<IFirstInputReceivedGetter>().get(),
              static_cast<IFirstInputReceivedGetter*>(input.get()));
    EXPECT_NE(input->layerMask, 0u);
    // The cast gives null for another implementation, so this pins the concrete class behind the
    // interface.
    EXPECT_NE(dynamic_cast<GameTutorialController*>(Scene().Resolve<ITutorialController>().get()),
              nullptr);
    EXPECT_FALSE(Scene().Resolve<ITutorialController>()->IsCurrentTutorialHard());
    EXPECT_NE(Scene().Resolve<UIHolder>()->GetTimerIconTransform(), nullptr);

    Scene().Resolve<GameplayAreaController>()->FixGameplayArea();
    // Work that the fit leaves to later frames can still log before the count below.
    world->RunFrames(3);
    EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 0)
        << ::testing::PrintToString(log.Messages());
}

}  // namespace
}  // namespace pev
