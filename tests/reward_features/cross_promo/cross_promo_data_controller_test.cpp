// The cross promotion's rules: which entry is current, the level tests and their counters,
// which game a choice gives, the lose range's end, the clock, and the saved state.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "reward_features/cross_promo/cross_promo_test_support.h"
#include "support/log_capture.h"

namespace pev {
namespace {

using test::CrossPromoWorld;

// A new fixture is made for every test, so changes to the world's documents, clock or remote
// values do not carry over. Documents must be set before world.Controller is called if that
// controller is to start with them.
class CrossPromoDataControllerTest : public ::testing::Test {
  protected:
    CrossPromoWorld world;
    test::LogCapture log;
};

// The cases take now as 2030-06-15 12:00:00. A window ending at that second is already over, while
// one starting at it is current. When two windows hold now, list order decides, not which one
// started later.
TEST_F(CrossPromoDataControllerTest, TheFirstWindowHoldingNowIsCurrentStartInclusiveEndExclusive) {
    struct Case {
        const char* what;
        std::vector<CrossPromoWorld::Json> windows;
        const char* current;  // the first game of the current entry, or null
    };
    // Leaves the second game's name and link empty, so the first game alone identifies the chosen
    // entry.
    const auto w = [](const char* start, const char* end, const char* game) {
        return CrossPromoWorld::Window(start, end, game, "", "https://x.example", "");
    };
    const std::vector<Case> cases = {
        {"empty list", {}, nullptr},
        {"ends exactly now", {w("2030-06-01 00:00:00", "2030-06-15 12:00:00", "Ended")}, nullptr},
        {"starts exactly now",
         {w("2030-06-15 12:00:00", "2030-06-20 00:00:00", "Starts")},
         "Starts"},
        {"overlap: the earlier entry wins",
         {w("2030-06-01 00:00:00", "2030-07-01 00:00:00", "First"),
          w("2030-06-10 00:00:00", "2030-06-20 00:00:00", "Second")},
         "First"},
        {"a passed window is skipped",
         {w("2030-01-01 00:00:00", "2030-02-01 00:00:00", "Old"),
          w("2030-06-10 00:00:00", "2030-06-20 00:00:00", "Now")},
         "Now"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        world.Promotions(c.windows);
        auto controller = world.Controller(5);
        EXPECT_EQ(controller->IsCurrentPromoDataNull(), c.current == nullptr);
        if (c.current) {
            // The current game name is filled by a Set call, so one must run before
            // GetCurrentGameName can tell which entry was picked.
            controller->SetGameNameAndLinkForFirstGame();
            EXPECT_EQ(controller->GetCurrentGameName(), c.current);
        } else {
            // Without an entry every level test is false and both counters stay 0.
            EXPECT_FALSE(controller->IsCurrentLevelWinLevel(5));
            EXPECT_FALSE(controller->IsCurrentLevelInNormalRange(5));
            EXPECT_FALSE(controller->IsCurrentLevelInLoseLevelRange(15));
            EXPECT_FALSE(controller->IsFirstGameAvailable());
            EXPECT_EQ(controller->LevelRangeCounter(), 0);
            EXPECT_EQ(controller->LoseLevelRangeCounter(), 0);
        }
    }
}

// The range test and the counter search differently. For level 5 with {20, 30} listed first, the
// test sees a range starting past 5 and gives up, while the counter goes on and finds {1, 10} at
// position 2. The counter is a position counted from 1, with 0 for no range. An odd counter gives
// the first game and an even one, 0 included, the second.
TEST_F(CrossPromoDataControllerTest, TheRangeTestStopsAtTheFirstRangePastTheLevel) {
    struct Case {
        std::vector<std::pair<int, int>> ranges;
        int level;
        bool inRange;
        int counter;
        const char* mapGame;
    };
    const std::vector<Case> cases = {
        {{{1, 10}, {20, 30}}, 5, true, 1, "Alpha"},
        {{{1, 10}, {20, 30}}, 25, true, 2, "Beta"},
        {{{1, 10}, {20, 30}}, 15, false, 0, "Beta"},
        // Not ascending: the search stops at {20, 30}, the counter still finds {1, 10}.
        {{{20, 30}, {1, 10}}, 5, false, 2, "Beta"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // The same ranges serve as both the normal and the lose list, so the two tests and the two
        // counters must give equal answers.
        world.Levels({}, c.ranges, c.ranges);
        auto controller = world.Controller(c.level);
        EXPECT_EQ(controller->IsCurrentLevelInNormalRange(c.level), c.inRange);
        EXPECT_EQ(controller->IsCurrentLevelInLoseLevelRange(c.level), c.inRange);
        EXPECT_EQ(controller->LevelRangeCounter(), c.counter);
        EXPECT_EQ(controller->LoseLevelRangeCounter(), c.counter);
        EXPECT_EQ(controller->GetCurrentMapButtonGameName(), c.mapGame);
    }
}

// What counts is the level's place in the win list, not its number: 5 is first and gives Alpha, 12
// is second and gives Beta, 20 is third and gives Alpha again. Level 7 is not in the list, so both
// name and link come back empty.
TEST_F(CrossPromoDataControllerTest, WinsAlternateBetweenTheGamesByTheirPositionInTheList) {
    struct Case {
        int level;
        const char* name;
        const char* link;
    };
    auto controller = world.Controller(5);
    for (const auto& c : {Case{5, "Alpha", "https://alpha.example/app"},
                          Case{12, "Beta", "https://beta.example/app"},
                          Case{20, "Alpha", "https://alpha.example/app"}, Case{7, "", ""}}) {
        SCOPED_TRACE(c.level);
        // An empty expected name marks the case that is not a win level, so the table needs no
        // separate flag.
        EXPECT_EQ(controller->IsCurrentLevelWinLevel(c.level), c.name[0] != '\0');
        controller->SetGameNameAndLinkForWinSequence(c.level);
        EXPECT_EQ(controller->GetCurrentGameName(), c.name);
        EXPECT_EQ(controller->GetCurrentGameLink(), c.link);
    }
}

TEST_F(CrossPromoDataControllerTest, AMissingSecondGameOrLinkFallsBackAsEachChoiceSays) {
    // A second name without a link: the win choice follows the name (and gives its empty
    // link), the counter choice takes the first game's link.
    world.Promotions({CrossPromoWorld::Window("2030-06-01 00:00:00", "2030-07-01 00:00:00", "Alpha",
                                              "Beta", "https://alpha.example/app", "")});
    // The level passed here decides the map button's choice, while the win choice depends on the
    // 12 given to each call. Both pick the second game, which lets the two fallbacks be compared.
    auto controller = world.Controller(25);
    EXPECT_EQ(controller->GetCurrentWinSequenceGameName(12), "Beta");
    EXPECT_EQ(controller->GetCurrentWinSequenceGameLink(12), "");
    EXPECT_EQ(controller->GetCurrentMapButtonGameName(), "Beta");
    EXPECT_EQ(controller->GetCurrentMapGameLink(), "https://alpha.example/app");
    EXPECT_TRUE(controller->IsFirstGameAvailable());
    // A name alone does not make the second game available, although the choices above still
    // return "Beta".
    EXPECT_FALSE(controller->IsSecondGameAvailable());

    // No second game: every choice is the first.
    world.Promotions({CrossPromoWorld::Window("2030-06-01 00:00:00", "2030-07-01 00:00:00", "Alpha",
                                              "", "https://alpha.example/app", "")});
    // The controller is built again so that it works from the new promotion list.
    controller = world.Controller(25);
    EXPECT_EQ(controller->GetCurrentWinSequenceGameName(12), "Alpha");
    EXPECT_EQ(controller->GetCurrentMapButtonGameName(), "Alpha");
    EXPECT_EQ(controller->GetCurrentLoseSequenceGameName(), "Alpha");
}

TEST_F(CrossPromoDataControllerTest, TheLoseRangeEndIsThatOfTheCountersRangeAndNoneAtZero) {
    // Level 15 lies in the first lose range and 45 in the second, so the ends are 20 and 50. The
    // warning count is checked before the next call, which shows that finding a range logs none.
    EXPECT_EQ(world.Controller(15)->GetCurrentLoseLevelRangeEndLevel(), 20);
    EXPECT_EQ(world.Controller(45)->GetCurrentLoseLevelRangeEndLevel(), 50);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
    // Counter 0 names no range: none, and a warning instead of a read before the list.
    EXPECT_EQ(world.Controller(30)->GetCurrentLoseLevelRangeEndLevel(), std::nullopt);
    EXPECT_TRUE(log.Contains("no lose range at position 0"));
}

TEST_F(CrossPromoDataControllerTest, ALaterRemoteDocumentChangesTheTestsButNotTheCounters) {
    // Keeps the fetch open, so both controllers are built on the earlier documents and the new one
    // arrives only with EndFetch.
    world.remote->fetchComplete = false;
    auto controller = world.Controller(5);
    auto inSecondLoseRange = world.Controller(45);
    ASSERT_TRUE(controller->IsCurrentLevelInNormalRange(5));
    ASSERT_EQ(inSecondLoseRange->LoseLevelRangeCounter(), 2);
    world.remote->values["CrossPromoLevelData"] =
        CrossPromoWorld::LevelsDoc(2, {7}, {{1, 3}}, {{1, 3}}).dump();
    world.remote->EndFetch(true);
    // Level 5 is outside the new range of 1 to 3, so the test turns false, yet the counter worked
    // out when the controller was built stays at 1. Code that reads both must expect them to
    // disagree after an update.
    EXPECT_FALSE(controller->IsCurrentLevelInNormalRange(5));
    EXPECT_TRUE(controller->IsCurrentLevelWinLevel(7));
    EXPECT_FALSE(controller->IsCurrentLevelWinLevel(5));
    EXPECT_EQ(controller->LevelRangeCounter(), 1);
    // The frozen counter names a range the new list no longer has: none, not a read past it.
    EXPECT_EQ(inSecondLoseRange->LoseLevelRangeCounter(), 2);
    EXPECT_EQ(inSecondLoseRange->GetCurrentLoseLevelRangeEndLevel(), std::nullopt);
}

TEST_F(CrossPromoDataControllerTest, TheCachedDocumentsReplaceTheDefaultOnes) {
    // The file has to exist before the controller is built. Its win list holds only 9, so level 5,
    // a win level in the default document, no longer counts.
    File::WriteAllText(world.data.File("cpldj"), CrossPromoWorld::LevelsDoc(1, {9}, {}, {}).dump());
    auto controller = world.Controller(9);
    EXPECT_TRUE(controller->IsCurrentLevelWinLevel(9));
    EXPECT_FALSE(controller->IsCurrentLevelWinLevel(5));
}

TEST_F(CrossPromoDataControllerTest,
       AClockOutsideTheYearsIsLoggedAndUsedAndABrokenOneGivesTheEpoch) {
    // One day before 2010, so the time is reported in the log but still returned unchanged. No
    // promotion window holds that date, which leaves no current entry.
    world.clock->now = DateTime(2009, 12, 31, 0, 0, 0, DateTimeKind::Utc);
    auto controller = world.Controller(5);
    EXPECT_EQ(controller->GetNow(), world.clock->now);
    EXPECT_TRUE(log.Contains("_dateTimeNowProvider.UtcNow < 2010 or > 2077 Exception"));
    EXPECT_TRUE(log.Contains("_dateTimeNowProvider.UtcNow Exception"));
    EXPECT_TRUE(controller->IsCurrentPromoDataNull());

    // When the clock itself fails there is no value to pass on, and the Unix epoch is returned in
    // its place.
    world.clock->broken = true;
    EXPECT_EQ(world.Controller(5)->GetNow(), DateTime::UnixEpoch);
}

// The lookups return pointers, with null for a game that is not listed, so callers must check
// before reading. The header of the current game depends on the Set call made first, while those
// of the first and second game do not.
TEST_F(CrossPromoDataControllerTest, TheInGameDataIsLookedUpByExactName) {
    CrossPromoInGameDataModel alpha;
    alpha.GameName = "Alpha";
    alpha.HeaderLocalizationKey = "Alpha_Header";
    alpha.SloganLocalizationKey = "Alpha_Slogan";
    world.games->_crossPromoInGameDataList.push_back(alpha);
    world.games->_crossPromoNewLevelsHeaderLocalizationKey = "NewLevels_Header";
    auto controller = world.Controller(5);
    controller->SetGameNameAndLinkForFirstGame();
    ASSERT_NE(controller->GetCurrentGameHeaderLocalizationKey(), nullptr);
    EXPECT_EQ(*controller->GetCurrentGameHeaderLocalizationKey(), "Alpha_Header");
    EXPECT_EQ(*controller->GetFirstGameHeaderLocalizationKey(), "Alpha_Header");
    EXPECT_EQ(controller->GetSecondGameHeaderLocalizationKey(), nullptr) << "Beta is not listed";
    EXPECT_EQ(world.games->GetSloganLocalizationKey("alpha"), nullptr) << "case-sensitive";
    EXPECT_EQ(*controller->GetNewLevelsHeaderLocalizationKey(), "NewLevels_Header");
}

// Creating the provider writes no file; the state reaches the disk only after a change. The folder
// is declared before the provider because the provider works inside it.
TEST(CrossPromoDataModel, EachChangeRaisesOneEventAndANewPlayersStateIsNotWritten) {
    test::TempDataFolder data;
    CrossPromoDataProvider provider;
    auto model = provider.Model;
    ASSERT_TRUE(model);
    EXPECT_FALSE(std::filesystem::exists(data.File("PD/cpdm.json")))
        << "nothing written before the first change";
    int events = 0;
    auto sub =
        model->OnChanged([&](const CrossPromoDataModel&, const CrossPromoDataModel&) { ++events; });
    // The argument is the end level of the lose range, kept together with the shown flag, and
    // setting both raises one event.
    model->SetLosePopupShown(20);
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(model->IsLosePopupShown());
    EXPECT_EQ(model->LoseRangeEndLevel(), 20);
    CrossPromoDataModel other;
    other.SetDoNotShowAgain(true);
    // Set replaces the whole state: DoNotShowAgain becomes true and the popup flag falls back to
    // false, as in other. Two values change, but only one event is raised, taking the count from 1
    // to 2.
    model->Set(other);
    EXPECT_EQ(events, 2);
    EXPECT_TRUE(model->DoNotShowAgain());
    EXPECT_FALSE(model->IsLosePopupShown());

    // Written and read back.
    CrossPromoDataProvider again;
    // A second provider has its own model, so the value can only have come from the saved file.
    EXPECT_TRUE(again.Model->DoNotShowAgain());
}

}  // namespace
}  // namespace pev
