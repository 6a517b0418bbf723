/*
 * Checks the text that QALogger builds from the player's balances, progress and settings. The
 * fixture fills the three models with known values and keeps the expected text in body; each test
 * adds what its case puts before or after it. A clock adds time lines in front, a bound
 * ConceptDataModel adds room lines at the end, and CreateQALog wraps the same dump in a log entry.
 * Whole strings are compared, so the order of lines and the line ends count too.
 */
#include "foundation/logging/qa_logger.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/player_data/consumable_names.h"
#include "foundation/time/unix_time.h"
#include "support/log_capture.h"

namespace pev {
namespace {

// A clock that stands still. UTC and local time are two hours apart by construction, so the
// expected lines do not depend on the time zone of the machine.
class FixedClock : public IDateTimeNowProvider {
  public:
    std::int64_t UtcNowTimestamp() const override {
        return DateTimeSerializer::Timestamp::ToUnixTimeSeconds(UtcNow());
    }
    DateTime UtcNow() const override { return DateTime(2024, 3, 5, 7, 8, 9, DateTimeKind::Utc); }
    DateTime Now() const override { return DateTime(2024, 3, 5, 9, 8, 9, DateTimeKind::Local); }
    DateTime Today() const override { return DateTime(2024, 3, 5, DateTimeKind::Local); }
    bool IsUsingNetworkTime() const override { return false; }
};

class QALoggerTest : public ::testing::Test {
  protected:
    // The values are chosen so that each line shows which balance it came from, and to cover both
    // outcomes of the end times and switches. An end time of 0 or -5 reads as "None", while
    // 1704070800 seconds is one hour into 2024 in UTC.
    void SetUp() override {
        using N = ConsumableNames;
        // GPBooster4 is missing on purpose: an absent balance reads as 0.
        playerData->SetConsumableData(ConsumableData{{N::VirtualCurrency, 250},
                                                     {N::MetaCurrency, 3},
                                                     {N::GPBooster1, 1},
                                                     {N::GPBooster2, 2},
                                                     {N::GPBooster3, 3},
                                                     {N::MPPowerUp1, 4},
                                                     {N::MPPowerUp2, 5},
                                                     {N::MPPowerUp3, 6},
                                                     {N::MPPowerUpUnlimited1, 0},
                                                     {N::MPPowerUpUnlimited2, 1'704'070'800},
                                                     {N::MPPowerUpUnlimited3, -5},
                                                     {N::Energy, 5},
                                                     {N::UnlimitedEnergy, 0},
                                                     {N::RemoveAds, 1}});
        core->SetCurrentLevel(12);
        core->SetIsBuyer(true);
        // Music and sound are volumes, but the dump shows only a switch: 0.5 reads as "On" and 0.0
        // as "Off".
        settings->SetMusic(0.5f);
        settings->SetSound(0.0f);
        settings->SetVibration(true);
        settings->SetNotification(false);
    }

    std::shared_ptr<PlayerData> playerData = std::make_shared<PlayerData>();
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::shared_ptr<SettingsDataModel> settings = std::make_shared<SettingsDataModel>();

    // Must be kept in step with SetUp: a value changed there changes its line here, and all four
    // tests use this text.
    const std::string body =
        "Current level: 12\n"
        "Coin count: 250\n"
        "Star count: 3\n"
        "GPBooster1 Count: 1\n"
        "GPBooster2 Count: 2\n"
        "GPBooster3 Count: 3\n"
        "GPBooster4 Count: 0\n"
        "MPPowerUp1 Count: 4\n"
        "MPPowerUp2 Count: 5\n"
        "MPPowerUp3 Count: 6\n"
        "MPPowerUpUnlimited1 End Time: None\n"
        "MPPowerUpUnlimited2 End Time: 01/01/2024 01:00:00 (UTC)\n"
        "MPPowerUpUnlimited3 End Time: None\n"
        "Life Count: 5\n"
        "Life (Unlimited) End Time: None\n"
        "Has remove ads: 1\n"
        "Is buyer: True\n"
        "Music: On\n"
        "Sound: Off\n"
        "Vibration: On\n"
        "Notification: Off\n";
};

TEST_F(QALoggerTest, TheDumpWithoutAClockStartsAtTheLevel) {
    // The empty first argument means no clock, so the time lines are left out altogether. The
    // description is put in front unchanged and brings its own line end.
    QALogger logger({}, playerData, core, settings);
    EXPECT_EQ(logger.GetPlayerDataLog("desc\n"), "desc\n" + body);
}

TEST_F(QALoggerTest, TheDumpWithAClockShowsItsTimes) {
    QALogger logger(std::shared_ptr<IDateTimeNowProvider>(std::make_shared<FixedClock>()),
                    playerData, core, settings);
    // Dates are written month first, so 03/05/2024 is the fifth of March. The UTC line comes
    // before the local one.
    EXPECT_EQ(logger.GetPlayerDataLog(""),
              "Is using network time: False\n"
              "Device time: 03/05/2024 07:08:09 (UTC)\n"
              "Device time: 03/05/2024 09:08:09 (Local)\n" +
                  body);
}

TEST_F(QALoggerTest, AQALogIsOneInformationLine) {
    QALogger logger({}, playerData, core, settings);
    test::LogCapture log;
    // The two arguments appear in reverse order: the second stands on its own line under the
    // heading, and the first is named after it as the caller.
    logger.CreateQALog("TickQALogs", "LevelStart");
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].type, engine::LogType::Log);
    EXPECT_EQ(
        log.Entries()[0].message,
        "---------QA Log QA ---------\nLevelStart\nThis method called from: TickQALogs\n" + body);
}

TEST_F(QALoggerTest, TheRoomsFollowThePlayerWhenTheProgressIsBound) {
    QALogger logger({}, playerData, core, settings);
    auto rooms = std::make_shared<ConceptDataModel>(1);
    // Three quests start at 0. The two calls below raise quest 1 to 2 and quest 3 to 1, which the
    // dump lists as "1-2, 2-0, 3-1, " with a separator after the last pair as well.
    rooms->FillQuestList(3, 0);
    rooms->CompleteQuest(1, 2);
    rooms->CompleteQuest(3, 1);
    // The rooms are bound after construction; until then the dump ends with the settings, as the
    // other tests show.
    logger.SetConceptDataModel(rooms);
    EXPECT_EQ(logger.GetPlayerDataLog(""), body +
                                               "Current Decor Area: 1\n"
                                               "Completed Quests List: 1-2, 2-0, 3-1, \n"
                                               "Concept Reward Claimed: False\n");

    // A room not started yet has just the label.
    rooms->SetCurrentConcept(2);
    // The logger reads the bound model at each dump, so these changes show without binding it
    // again. Room 2 has no quest list yet, and the claimed flag is printed all the same.
    rooms->SetRewardClaimed(true);
    EXPECT_EQ(logger.GetPlayerDataLog(""), body +
                                               "Current Decor Area: 2\n"
                                               "Completed Quests List: \n"
                                               "Concept Reward Claimed: True\n");
}

}  // namespace
}  // namespace pev
