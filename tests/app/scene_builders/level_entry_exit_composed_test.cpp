// Into a level from the map and out again, in the composed game: a level costs one life,
// from the saved model at the first move or at a quit before any move.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/scene_builders/level_scene_fixture.h"
#include "app/scene_builders/map_scene_builder.h"
#include "foundation/models/player_data.h"
#include "foundation/player_data/consumable_names.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/ui_test_driver.h"
#include "ui/popup/popup_manager.h"

namespace pev {
namespace {

// Moves between the map and the level through taps on the real buttons, and compares the lives
// before and after in the saved data and in the display copy.
class LevelEntryExitTest : public test::LevelSceneFixture {
  protected:
    // Registers the real map and chooses the level but loads no scene, since one test begins on
    // the map and the other in the level.
    LevelEntryExitTest() {
        world->Scenes().RegisterScene(SceneNames::Map, &MapSceneBuilder::Build);
        UseShippedLevel(1);
    }
    // Without an id this reads the saved data, with "UIPlayerData" the display copy. The energy
    // entry must exist, as it is used unchecked.
    std::int64_t Lives(const char* id = nullptr) {
        auto data = id ? Project().ResolveId<PlayerData>(id) : Project().Resolve<PlayerData>();
        return data->ConsumableData().Item(ConsumableNames::Energy)->Amount();
    }
    // False when no popup is open, so it can be polled while one is still on its way.
    bool TopIs(const std::string& name) {
        Popup* top = Popups()->ActivePopup();
        return top != nullptr && top->name() == name;
    }
    std::string Active() { return world->Scenes().GetActiveScene().name(); }
    // Waits for the popup and its pop-in, then taps the element at `path` below its window.
    void TapIn(const std::string& popup, const std::string& path) {
        // A failed assertion here ends only this helper, and the calling test goes on to its next
        // step.
        ASSERT_TRUE(world->RunUntil([&] { return TopIs(popup); }, 300)) << popup;
        world->RunSeconds(0.5);
        auto* found = Popups()->ActivePopupObjectInScene()->transform()->Find(path);
        ASSERT_NE(found, nullptr) << popup << " has no " << path;
        // The driver taps by full path, while the search above starts at the popup, so the found
        // element is turned back into its path.
        ASSERT_TRUE(engine::UiTestDriver::Tap(PathOf(found)));
        world->RunFrames(2);
    }
};

TEST_F(LevelEntryExitTest, FromTheMapThePlayButtonLoadsTheLevelAndTheFirstMoveTakesOneSavedLife) {
    world->Scenes().LoadScene(SceneNames::Map);
    world->RunFrames(3);
    const std::int64_t lives = Lives();
    // With no life left there would be nothing to take, and the comparisons below would mean
    // little.
    ASSERT_GT(lives, 0);
    ASSERT_TRUE(engine::UiTestDriver::Tap("MapCanvas/Windows/Page_Map/LevelButton"));
    world->RunFrames(2);
    TapIn("Popup_LevelPlay", "Popup_Container/Panel/PlayButton");
    // The scene name is tested first, so the game state is not read while the map is still active.
    ASSERT_TRUE(world->RunUntil(
        [&] { return Active() == SceneNames::Game && State() == GameState::Play; }, 3000))
        << Active();
    EXPECT_EQ(Lives(), lives) << "nothing is taken before the first move";
    TapOneGoalItem();
    EXPECT_EQ(Lives(), lives - 1);
    // Starting from 5 lives, the saved data now holds 4 and the display copy still 5.
    EXPECT_EQ(Lives("UIPlayerData"), lives) << "the display copy follows at the next load";
}

TEST_F(LevelEntryExitTest, QuittingBeforeAnyMoveTakesOneLifeAndTheMapShowsTheSavedLives) {
    LoadUntilPlay();
    const std::int64_t lives = Lives();
    Popups()->OpenPopup("Popup_LevelQuit", true);
    TapIn("Popup_LevelQuit", "Popup_Container/QuitButton");
    ASSERT_TRUE(world->RunUntil([&] { return Active() == SceneNames::Map; }, 3000)) << Active();
    world->RunSeconds(1.0);
    EXPECT_EQ(Lives(), lives - 1);
    // Here both copies agree, unlike after a first move, because the map has been loaded since the
    // life was taken.
    EXPECT_EQ(Lives("UIPlayerData"), lives - 1);
}

}  // namespace
}  // namespace pev
