/*
 * Checks how a controller maps a tutorial back to its level: the lookup goes through the level
 * lists, tells tutorials apart as objects and writes a level even when it finds nothing.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/engine/game_object.h"
#include "support/scene_fixture.h"
#include "tutorial/definitions/tutorial_multi_steps.h"
#include "tutorial/level_tutorials.h"
#include "tutorial/tutorial_controller.h"

namespace pev {
namespace {

TEST(TutorialControllerLevelTest, ATutorialIsFoundUnderTheLevelThatListsIt) {
    test::EngineWorld world;
    auto* tutorials =
        engine::GameObject::Create("Tutorials")->AddComponent<TutorialControllerBase>();
    TutorialMultiStepsSoft listed;
    TutorialMultiStepsSoft unlisted;
    TutorialMultiStepsHard early;
    LevelTutorials level3;
    level3.levelNumber = 3;
    level3.tutorials.push_back(engine::Ref<TutorialAbstract>(&early));
    LevelTutorials level8;
    level8.levelNumber = 8;
    // early sits under level 3 and level 8; its row below expects 3, the first entry in the list.
    level8.tutorials.push_back(engine::Ref<TutorialAbstract>(&early));
    level8.tutorials.push_back(engine::Ref<TutorialAbstract>(&listed));
    // Switched-off tutorials still tell where a booster opens.
    tutorials->tutorialsEnabled = false;
    // The null between the two levels has to be passed over, or listed, which is only in the last
    // entry, would not be found at 8.
    tutorials->levelTutorials = {engine::Ref<LevelTutorials>(&level3), nullptr,
                                 engine::Ref<LevelTutorials>(&level8)};

    struct Row {
        const ITutorialDefinition* tutorial;
        bool found;
        std::int32_t level;
    };
    for (const Row& row : {Row{&listed, true, 8}, Row{&early, true, 3}, Row{&unlisted, false, 0},
                           Row{nullptr, false, -1}}) {
        // No row expects 99, so a lookup that left the output alone would fail here: a miss writes
        // 0 and a null tutorial writes -1.
        std::int32_t level = 99;
        EXPECT_EQ(tutorials->TryGetTutorialLevel(row.tutorial, level), row.found) << row.level;
        EXPECT_EQ(level, row.level);
    }
}

}  // namespace
}  // namespace pev
