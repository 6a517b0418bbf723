/*
 * Runs the daily reward rules on a fixed device clock in a UTC+3 zone. Start stands for a launch
 * of the app: it builds a new model from the save and new controllers around it, so a test writes
 * to the model, may move the clock, and starts again to see what the rules make of the saved
 * values. Claims reach the streak through the shared event handler. The chest lookup is tested
 * apart, with its own model and an in-memory table.
 */
#include "reward_features/daily_reward/controller/daily_reward_controllers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/save/save_test_support.h"
#include "foundation/time/unix_time.h"
#include "platform/base/device_clock.h"
#include "platform/base/time_zone.h"

namespace pev {
namespace {

// Local time at UTC+3; 2025-03-10 is a Monday.
DateTime DailyLocal(int day, int hour, int minute = 0, int second = 0) {
    return DateTime(2025, 3, day, hour, minute, second, DateTimeKind::Local);
}
std::int64_t Seconds(const DateTime& local) {
    return Extensions::ToUnixTimeSeconds(local);
}

// An opening level of zero or less gives an empty schedule, which the level rule reads as open
// from the first level.
class ScheduleInitializer : public TutorialsContainerRemoteInitializer {
  public:
    explicit ScheduleInitializer(int level)
        : TutorialsContainerRemoteInitializer(PathData("", "", "")) {
        std::vector<TutorialRemoteData> entries;
        if (level > 0) entries.push_back(TutorialRemoteData{level, {"DailyReward"}});
        SetCurrentData(std::make_shared<TutorialsContainerRemote>(1, std::move(entries)));
    }
};

class DailyRewardRulesTest : public test::SaveFixture {
  protected:
    // A start of the app: the saved calendar is read again and the rules run on it.
    void Start(int openingLevel = 6, int currentLevel = 3) {
        // The event handler outlives these controllers, so an old streak controller kept alive
        // here could answer the next claim as well.
        manager.reset();
        streak.reset();
        time.reset();
        // The new provider is built before the assignment destroys the old one, so changes made to
        // the old model must already be saved by this point; nothing is written for it later in
        // time.
        provider = std::make_unique<DailyRewardDataProvider>();
        model = provider->Model;
        time = std::make_shared<DailyRewardTimeController>(model);
        streak = std::make_shared<DailyRewardStreakController>(model, events);
        auto core = std::make_shared<CoreDataModel>();
        core->SetCurrentLevel(currentLevel);
        manager = std::make_shared<DailyRewardManager>(
            streak, time, model, nullptr, core,
            di::Optional<TutorialsContainerRemoteInitializer>(
                std::make_shared<ScheduleInitializer>(openingLevel)),
            tutorials);
    }

    // Declared before the clock because members are built in order, and the clock's local start
    // time has to be read in this zone.
    TimeZoneOverrideScope zone{TimeSpan::FromHours(3)};
    DeviceClockOverrideScope device = DeviceClockOverrideScope::Fixed(DailyLocal(10, 15));
    std::shared_ptr<DailyRewardEventHandler> events = std::make_shared<DailyRewardEventHandler>();
    std::shared_ptr<TutorialDataModel> tutorials = std::make_shared<TutorialDataModel>();
    std::unique_ptr<DailyRewardDataProvider> provider;
    std::shared_ptr<DailyRewardDataModel> model;
    std::shared_ptr<DailyRewardTimeController> time;
    std::shared_ptr<DailyRewardStreakController> streak;
    std::shared_ptr<DailyRewardManager> manager;
};

TEST_F(DailyRewardRulesTest, AFirstStartOpensTodaysWindowAndTheEarlyDateIsTomorrow) {
    EXPECT_FALSE(Exists("dre"));
    Start();
    EXPECT_EQ(model->DailyRewardStartDate(), Seconds(DailyLocal(10, 0)));
    EXPECT_EQ(model->DailyRewardEndDate(), Seconds(DailyLocal(11, 0)));
    EXPECT_EQ(model->DailyRewardEarlyClaimDate(), Seconds(DailyLocal(11, 0)));
    EXPECT_TRUE(model->IsDailyRewardReady());
    EXPECT_FALSE(model->IsDailyRewardClaimed());
    EXPECT_EQ(model->DailyRewardStreak(), 0);
    // The first start stamps the current moment, 15:00, and not midnight; the age of a streak is
    // counted from this value.
    EXPECT_EQ(model->DailyRewardLastDateTime(), Seconds(DailyLocal(10, 15)));
    EXPECT_TRUE(Exists("dre"));
}

TEST_F(DailyRewardRulesTest, AClaimMovesTheDayAndTheStreakOnAndTheSeventhDayWrapsToTheFirst) {
    Start();
    // Index and streak count apart: index 6 is the seventh day and wraps to 0, while streak 6 goes
    // on to 7.
    model->SetDailyRewardIndex(6);
    model->SetDailyRewardStreak(6);
    device.SetUtcNow(DailyLocal(10, 16));
    events->FireRewardClaimed();
    EXPECT_EQ(model->DailyRewardIndex(), 0);
    EXPECT_EQ(model->DailyRewardStreak(), 7);
    EXPECT_EQ(model->DailyRewardLastDateTime(), Seconds(DailyLocal(10, 16)));
}

TEST_F(DailyRewardRulesTest, TheStreakIsBoundedAtThirtyAndLostAfterTwoWholeDays) {
    struct Case {
        const char* name;
        std::int32_t streak;
        std::int64_t sinceClaim;
        std::int32_t streakAfter;
        std::int32_t indexAfter;
        bool lost;
    };
    // Two whole days are 2 * 86400 = 172800 s, and the loss begins exactly there. An age of -90000
    // s puts the claim 25 hours ahead of the clock, which counts as recent.
    const Case cases[] = {
        {"thirty starts again, no loss", 30, 3600, 0, 0, false},
        {"172,799 s keeps it", 12, 172799, 12, 5, false},
        {"172,800 s loses it", 12, 172800, 0, 0, true},
        {"a clock before the claim keeps it", 12, -90000, 12, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one save, so this start only provides a model to write to; the setters
        // replace what the last case left, and the second start judges them.
        Start();
        model->SetDailyRewardStreak(c.streak);
        model->SetDailyRewardIndex(5);
        model->SetDailyRewardSliderLastValue(0);
        model->SetDailyRewardLoseStreak(false);
        model->SetDailyRewardLastDateTime(Seconds(DailyLocal(10, 15)) - c.sinceClaim);
        Start();
        EXPECT_EQ(model->DailyRewardStreak(), c.streakAfter);
        EXPECT_EQ(model->DailyRewardIndex(), c.indexAfter);
        EXPECT_EQ(model->DailyRewardLoseStreak(), c.lost);
        // A loss keeps the old streak, 12, for the slider to fall from; the restart at thirty
        // leaves no such value.
        EXPECT_EQ(model->DailyRewardSliderLastValue(), c.lost ? 12 : 0);
    }
}

TEST_F(DailyRewardRulesTest, AClaimedDayStaysClaimedUntilTheFirstStartAfterLocalMidnight) {
    Start();
    model->SetIsDailyRewardClaimed(true);
    device.SetUtcNow(DailyLocal(10, 23, 59, 59));
    Start();
    EXPECT_TRUE(model->IsDailyRewardClaimed());
    EXPECT_FALSE(time->IsDailyRewardTimeAvailable());
    device.SetUtcNow(DailyLocal(11, 0, 0, 1));
    Start();
    EXPECT_FALSE(model->IsDailyRewardClaimed());
    EXPECT_TRUE(model->IsDailyRewardReady());
    EXPECT_EQ(model->DailyRewardStartDate(), Seconds(DailyLocal(11, 0)));
    EXPECT_EQ(model->DailyRewardEndDate(), Seconds(DailyLocal(12, 0)));
}

TEST_F(DailyRewardRulesTest, TheEarlyOpeningHappensOnceBelowTheLevelFromTheSecondDayOn) {
    Start(0, 3);
    device.SetUtcNow(DailyLocal(12, 10));
    EXPECT_TRUE(manager->IsLevelValid()) << "no schedule entry: open from the first level";
    EXPECT_FALSE(manager->EarlyOpenAction());

    // This start runs while the clock still stands at 12 March. The early claim date set by the
    // first start stays at 11 March, which the checks on either side of that midnight rely on.
    Start(6, 3);
    device.SetUtcNow(DailyLocal(10, 23));
    EXPECT_FALSE(manager->IsLevelValid());
    EXPECT_FALSE(manager->EarlyOpenAction()) << "before the early claim date";
    // Exactly the early claim date is enough, so the bound is inclusive.
    device.SetUtcNow(DailyLocal(11, 0));
    EXPECT_TRUE(manager->EarlyOpenAction());
    EXPECT_TRUE(tutorials->HasShownGivenTutorial("DailyReward"));
    EXPECT_TRUE(model->DailyRewardEarlyOpen());
    EXPECT_TRUE(manager->IsDailyRewardEarlyClaimed());
    EXPECT_FALSE(manager->EarlyOpenAction());
}

TEST(DailyRewardChestTest, TheClaimThatReachesAChestLevelFindsIt) {
    auto model = std::make_shared<DailyRewardDataModel>();
    class Table : public DailyRewardInitializer {
      public:
        Table() : DailyRewardInitializer(PathData("", "", "")) {
            auto data = std::make_shared<DailyRewardData>();
            for (int level : {7, 14}) {
                DailyRewardBigConsumableData chest;
                chest.BigDailyRewardLevel = level;
                chest.ConsumableDataReward.push_back(
                    ConsumableData{ConsumableItem("VirtualCurrency", level * 10)});
                data->BigDailyRewardConsumableDatas.push_back(std::move(chest));
            }
            SetCurrentData(data);
        }
    };
    auto chests = std::make_shared<DailyRewardBigPackageController>(
        std::make_shared<DailyRewardConsumableDataHandler>(std::make_shared<Table>(), model),
        model);
    // The lookup uses the streak that the coming claim will reach: 6 looks for chest 7 and finds
    // it, while 7 looks for 8 and finds none.
    model->SetDailyRewardStreak(6);
    ASSERT_TRUE(chests->CalculateBigPackageData());
    EXPECT_EQ(chests->GetBigDailyRewardLevel(), 7);
    EXPECT_EQ(chests->GetAvailableBigDailyReward()[0].Item("VirtualCurrency")->Amount(), 70);
    model->SetDailyRewardStreak(7);
    // A failed lookup does not clear the last result, so a caller has to go by the returned value
    // before reading the chest.
    EXPECT_FALSE(chests->CalculateBigPackageData());
    EXPECT_EQ(chests->GetBigDailyRewardLevel(), 7) << "the earlier find stays";
}

}  // namespace
}  // namespace pev
