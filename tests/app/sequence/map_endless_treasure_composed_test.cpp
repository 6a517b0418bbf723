// The endless treasure's introduction on the real map scene: below its level nothing opens;
// the first arrival at or above it opens the treasure popup once and holds the list until it
// has closed; a popup that cannot open lets the list go on at once.

#include <gtest/gtest.h>

#include <string>

#include "app/sequence/map_sequence_fixture.h"
#include "foundation/models/core_data_model.h"
#include "live_features/endless_treasure/data/endless_treasure_data_model.h"
#include "live_features/endless_treasure/sequence/endless_treasure_introduction.h"
#include "platform/base/device_clock.h"
#include "platform/engine/asset_library.h"

namespace pev {
namespace {

constexpr const char* kScreenKey = "popups/Screen_EndlessTreasure3x";

// A Tuesday of a "Three" week, set before the project context reads the clock.
struct TreasureClockAt {
    TreasureClockAt()
        : device(
              DeviceClockOverrideScope::Fixed(DateTime(2025, 3, 11, 10, 0, 0, DateTimeKind::Utc))) {
    }
    DeviceClockOverrideScope device;
};

class MapEndlessTreasureComposedTest : public TreasureClockAt, public test::MapSequenceFixture {
  protected:
    MapEndlessTreasureComposedTest() {
        // The other features of the lists stay out of the way.
        for (const char* id : {"DailyEvent", "MapFlayer", "MapTutorial", "DailyReward"})
            Script(id, Mode::Completes);
    }
    ~MapEndlessTreasureComposedTest() override {
        engine::AssetLibrary::Instance().Unload(kScreenKey);
    }
    // The treasure's screen as a plain popup, until its own view exists.
    void ShipScreenStandIn() {
        engine::AssetLibrary::Instance().Unload(kScreenKey);
        engine::AssetLibrary::Instance().LoadFromJson(
            kScreenKey, {{"type", "Popup"},
                         {"fields", {{"prefab", {{"asset", "popups/views/View_NoConnection"}}}}}});
    }
    // A screen that cannot open: its key names something that is no popup.
    void ShipBrokenScreen() {
        engine::AssetLibrary::Instance().Unload(kScreenKey);
        engine::AssetLibrary::Instance().LoadFromJson(
            kScreenKey, {{"type", "AnimationClip"}, {"fields", {{"length", 1.0}}}});
    }
    std::string Top() {
        Popup* top = Popups()->ActivePopup();
        return top ? top->name() : "";
    }
    std::shared_ptr<EndlessTreasureDataModel> Treasure() {
        return Project().Resolve<EndlessTreasureDataModel>();
    }
    void ToTheMapAtLevel(int level) {
        Project().Resolve<CoreDataModel>()->SetCurrentLevel(level);
        Travel(SceneNames::Game);
        log.Clear();
        Travel(SceneNames::Map);
    }
};

TEST_F(MapEndlessTreasureComposedTest, TheFirstArrivalAtItsLevelOpensTheTreasureOnce) {
    ShipScreenStandIn();
    Boot();
    ASSERT_TRUE(RunUntilCompleted()) << "a new player: below the level";
    EXPECT_FALSE(Treasure()->IsEndlessTreasureTutorialPopupShown());

    ToTheMapAtLevel(14);
    ASSERT_TRUE(RunUntilCompleted());
    EXPECT_EQ(Top(), "");

    ToTheMapAtLevel(15);
    ASSERT_TRUE(world->RunUntil([&] { return Top() == "Screen_EndlessTreasure3x"; }, 2000));
    EXPECT_TRUE(Treasure()->IsEndlessTreasureTutorialPopupShown()) << "saved at the open";
    world->RunFrames(60);
    EXPECT_FALSE(log.ContainsExact(SequenceManager::kCompleted)) << "held while it is open";
    Popups()->ClosePopup("Screen_EndlessTreasure3x");
    ASSERT_TRUE(RunUntilCompleted());

    ToTheMapAtLevel(16);
    ASSERT_TRUE(RunUntilCompleted());
    EXPECT_EQ(Top(), "") << "opened once";
}

TEST_F(MapEndlessTreasureComposedTest, APopupThatCannotOpenLetsTheListGoOn) {
    ShipBrokenScreen();
    Boot();
    ASSERT_TRUE(RunUntilCompleted());
    ToTheMapAtLevel(16);
    ASSERT_TRUE(RunUntilCompleted()) << "the element would wait for ever";
    EXPECT_TRUE(log.Contains("could not be opened"));
    EXPECT_FALSE(Treasure()->IsEndlessTreasureTutorialPopupShown());
}

}  // namespace
}  // namespace pev
