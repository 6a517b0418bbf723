/*
 * Checks the one-time grant of stars that a player lacks after an app update. The expected balance
 * is one star for each level already passed, less the prices of the quests done; what the player
 * holds is then subtracted, and a positive rest is added. The work happens in the constructor of
 * MetaCurrencyFixer, so Start has to prepare the versions first and Player the progress before
 * that. A preference marks the run as done and outlives the single fixer, which lets a test start
 * the app several times.
 */
#include "meta/repair/meta_currency_fixer.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "foundation/player_data/consumable_names.h"
#include "platform/engine/application.h"
#include "platform/engine/preferences.h"
#include "startup/version/version_helper.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

// A player who has never received the item has no entry, which is read as 0 stars.
std::int64_t Stars(const PlayerData& data) {
    auto item = data.ConsumableData().Item(ConsumableNames::MetaCurrency);
    return item ? item->Amount() : 0;
}

// A player on `level` in `room` with the room's progress `stored` (earlier rooms have lists
// of their own); the app starts as version 2.0 after `stored` version, or fresh when empty.
class MetaCurrencyFixerTest : public ::testing::Test {
  protected:
    // Set before VersionHelper::Init runs, so a stored "1.9" or "1.0" counts as an update.
    void SetUp() override { engine::Application::SetVersion("2.0"); }
    void TearDown() override { engine::Application::SetVersion(previous_); }

    void Player(int level, int room, std::vector<std::int32_t> stored, std::int64_t stars) {
        core->SetCurrentLevel(level);
        // Goes up one room at a time instead of jumping, so that the rooms on the way get their
        // lists.
        while (concepts->CurrentConcept() < room)
            concepts->SetCurrentConcept(concepts->CurrentConcept() + 1);
        // The list is first brought to full length with zeros; after that the values are set by
        // quest number, which counts from 1.
        concepts->FillQuestList(room, static_cast<std::int32_t>(stored.size()), 0);
        for (std::size_t i = 0; i < stored.size(); ++i)
            concepts->ChangeQuestVariation(room, static_cast<std::int32_t>(i + 1), stored[i]);
        player->ConsumableData().Add(
            ConsumableData{ConsumableItem(ConsumableNames::MetaCurrency, stars, -1)});
    }
    // An empty argument writes nothing: the first time this is a fresh install, and after an
    // earlier Start it is a restart on the version stored by then.
    void Start(const std::string& lastVersion) {
        if (!lastVersion.empty())
            engine::Preferences::SetString(VersionHelper::kAppVersionKey, lastVersion);
        VersionHelper::Init();
        // Constructing the fixer runs the check and the grant; the tests call nothing else to
        // trigger them.
        fixer = std::make_unique<MetaCurrencyFixer>(player, ui, concepts, core,
                                                    std::make_shared<PlayerDataSynchronizer>());
    }

    test::TempDataFolder data;
    test::LogCapture log;
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
    std::shared_ptr<PlayerData> ui = std::make_shared<PlayerData>();
    std::shared_ptr<ConceptDataModel> concepts = std::make_shared<ConceptDataModel>(1);
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::unique_ptr<MetaCurrencyFixer> fixer;

  private:
    std::string previous_ = engine::Application::version();
};

TEST_F(MetaCurrencyFixerTest, ThePriceTableHolds257QuestsAnd700Stars) {
    // The price table is available even when the version check stops the grant.
    Start("");
    const auto& table = fixer->CurrencyValues();
    ASSERT_EQ(table.size(), 25u);
    std::size_t quests = 0;
    std::int32_t stars = 0;
    for (const auto& [room, prices] : table) {
        quests += prices.size();
        stars += std::accumulate(prices.begin(), prices.end(), 0);
    }
    EXPECT_EQ(quests, 257u);
    EXPECT_EQ(stars, 700);
    EXPECT_EQ(table.at(3), (std::vector<std::int32_t>{1, 2, 3, 3, 2, 2, 2, 3, 2}));
}

TEST_F(MetaCurrencyFixerTest, AfterAnUpdateTheMissingStarsAreGrantedOnce) {
    Player(41, 3, {1, 2, 0, 0, 0, 0, 0, 0, 0}, 5);
    Start("1.9");
    // Rooms 1 and 2 count in full with 20 stars. In room 3 the quests 1 and 2 are done and cost 1
    // + 2 = 3, which makes 23; the variation chosen does not change the price.
    EXPECT_EQ(fixer->CalculateCurrentSum(), 23);
    // Level 41 means 40 levels passed: 40 - 23 spent - 5 held = 12 missing, and 5 + 12 = 17.
    EXPECT_EQ(Stars(*player), 17);
    EXPECT_EQ(Stars(*ui), 17) << "the star bar shows the new balance";
    EXPECT_TRUE(log.ContainsExact("MetaCurrencyFixer | 12 star(s) added."));
    EXPECT_TRUE(log.ContainsExact(MetaCurrencyFixer::kCurrencyFixed));
    EXPECT_EQ(engine::Preferences::GetInt(MetaCurrencyFixer::kFixedPreference), 1);

    // The next start on the same version stops at the version check.
    Start("");
    EXPECT_TRUE(log.ContainsExact(MetaCurrencyFixer::kVersionNotChanged));
    // A later update finds the mark.
    Start("1.0");
    // "1.0" differs from "2.0", so the version check lets this start through and the mark from the
    // first run stops it.
    EXPECT_TRUE(log.ContainsExact(MetaCurrencyFixer::kAlreadyFixed));
    EXPECT_EQ(Stars(*player), 17);
}

TEST_F(MetaCurrencyFixerTest, ASurplusOrNothingMissingGrantsNothingButStillMarks) {
    // `spent` is the expected price sum; the balance is expected to stay at `stars`.
    struct Case {
        const char* name;
        int level, room;
        std::vector<std::int32_t> stored;
        std::int64_t stars;
        std::int32_t spent;
    };
    // First case: 40 - 23 - 20 = -3, a surplus. Second: no level passed and nothing spent gives 0.
    // Third: 0 - 1 - 4 = -5, where the quest with variation 3 still costs its single star.
    const std::vector<Case> cases = {
        {"surplus of 3", 41, 3, {1, 2, 0}, 20, 23},
        {"level 1 in room 1", 1, 1, {0, 0, 0}, 0, 0},
        {"level 1 with stars", 1, 1, {0, 0, 3}, 4, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The mark and the log would carry over from the case before, and so would stars and
        // progress, which is why both models are made anew.
        engine::Preferences::DeleteKey(MetaCurrencyFixer::kFixedPreference);
        log.Clear();
        player = std::make_shared<PlayerData>();
        concepts = std::make_shared<ConceptDataModel>(1);
        Player(c.level, c.room, c.stored, c.stars);
        Start("1.9");
        EXPECT_EQ(fixer->CalculateCurrentSum(), c.spent);
        // A surplus is left with the player and not taken back.
        EXPECT_EQ(Stars(*player), c.stars);
        EXPECT_FALSE(log.Contains("star(s) added"));
        EXPECT_TRUE(engine::Preferences::HasKey(MetaCurrencyFixer::kFixedPreference));
    }
}

TEST_F(MetaCurrencyFixerTest, RoomsWithoutARowCountNothing) {
    // Room 30 has no row in the table, so its three finished quests cost nothing, while the rooms
    // before it add up to the whole table of 700. With 799 levels passed and no stars held, 799 -
    // 700 = 99 are granted.
    Player(800, 30, {1, 1, 1}, 0);
    Start("1.9");
    EXPECT_EQ(fixer->CalculateCurrentSum(), 700);
    EXPECT_EQ(Stars(*player), 99);
}

TEST_F(MetaCurrencyFixerTest, AFreshInstallNeverRunsIt) {
    Player(41, 3, {1, 2, 0}, 5);
    Start("");
    EXPECT_EQ(Stars(*player), 5);
    // No mark is left either, so a later update can still make the grant. Until then the 12 stars
    // this player lacks are not added.
    EXPECT_FALSE(engine::Preferences::HasKey(MetaCurrencyFixer::kFixedPreference));
    EXPECT_TRUE(log.ContainsExact(MetaCurrencyFixer::kVersionNotChanged));
}

}  // namespace
}  // namespace pev
