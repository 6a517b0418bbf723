/*
 * Tests which endless treasure is active, how long it lasts and which step a player sees. Schedule
 * tests fill the data model as an earlier session would have left it, set the clock and call
 * Start; calling InitEndlessTreasureEndlessPart afterwards stands for a new look at the schedule
 * within the same run. The controller reads the stored key, finish time and progress, then
 * continues that treasure or writes a new one back to the model. The later tests cover the
 * repeating tail of steps and the data model's change events and saving.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/save/save_file.h"
#include "live_features/endless_treasure/endless_treasure_test_support.h"

namespace pev {
namespace {

using test::UnixOf;
using test::Utc;

class EndlessTreasureWeeklyTest : public test::TreasureScheduleFixture {};

// A weekly treasure runs from Monday 08:00 to Monday 08:00 UTC, whatever the time of the first
// visit. From Tuesday the 11th at 10:00 the week therefore began on the 10th and ends on the 17th.
TEST_F(EndlessTreasureWeeklyTest, ANewPlayerOnATuesdayGetsThreeUntilNextMonday) {
    clock->now = Utc(2025, 3, 11, 10);
    Start(test::ScheduleText());
    ASSERT_TRUE(controller->CanTreasureSystemActivate);
    ASSERT_TRUE(controller->IsThereAnActiveTreasure());
    EXPECT_EQ(controller->GetActiveTreasureKey(), "Three");
    EXPECT_FALSE(controller->IsThisCustom());
    EXPECT_EQ(model->CurrentDefaultKey(), "Three");
    EXPECT_EQ(model->CurrentStepProgress(), 0);
    EXPECT_EQ(model->CurrentDefaultFinishUtcUnixSeconds(), 1742198400) << "2025-03-17 08:00 UTC";
    EXPECT_EQ(controller->GetStartTime(), Utc(2025, 3, 10, 8));
    EXPECT_EQ(controller->GetFinishTime(), Utc(2025, 3, 17, 8));
}

// Being off is decided once per run. At 07:59 on Monday a player with nothing stored gets no
// treasure, and a second look at 08:01, when a new week has begun, does not turn the feature on.
TEST_F(EndlessTreasureWeeklyTest, ANewPlayerOnMondayBeforeEightGetsNothingForTheRun) {
    clock->now = Utc(2025, 3, 17, 7, 59);
    Start(test::ScheduleText());
    EXPECT_FALSE(controller->CanTreasureSystemActivate);
    EXPECT_FALSE(controller->IsThereAnActiveTreasure());
    EXPECT_TRUE(model->CurrentDefaultKey().empty()) << "nothing stored";
    clock->now = Utc(2025, 3, 17, 8, 1);
    controller->InitEndlessTreasureEndlessPart();
    EXPECT_FALSE(controller->IsThereAnActiveTreasure()) << "off until the app starts again";
}

// An expired key gives way to the other one and progress returns to 0; a running one keeps its
// key, progress and finish.
TEST_F(EndlessTreasureWeeklyTest, KeysAlternateOncePerResetAndARunningOneContinues) {
    struct Case {
        const char* name;
        std::string storedKey;
        std::int64_t storedFinish;
        const char* key;
        std::int32_t progress;
        std::int64_t finish;
    };
    // The week's own limits: past is the Monday before the clock's Tuesday, ahead and next are
    // both the Monday after it.
    const std::int64_t past = UnixOf(Utc(2025, 3, 10, 8));
    const std::int64_t ahead = UnixOf(Utc(2025, 3, 17, 8));
    const std::int64_t next = UnixOf(Utc(2025, 3, 17, 8));
    for (const Case& c :
         {Case{"Three expired", "Three", past, "Six", 0, next},
          Case{"Six expired", "Six", past, "Three", 0, next},
          Case{"weeks skipped: the other key", "Three", past - 3 * 604800, "Six", 0, next},
          Case{"Three running", "Three", ahead, "Three", 4, ahead},
          Case{"Six running", "Six", ahead - 3600, "Six", 4, ahead - 3600}}) {
        SCOPED_TRACE(c.name);
        clock->now = Utc(2025, 3, 11, 10);
        // A new model for each case, so nothing from the case before is carried over.
        model = std::make_shared<EndlessTreasureDataModel>();
        model->SetCurrentDefaultKey(c.storedKey);
        model->SetCurrentDefaultFinishUtcUnixSeconds(c.storedFinish);
        // Not zero, so that a reset can be told from a continued treasure.
        model->SetCurrentStepProgress(4);
        Start(test::ScheduleText());
        EXPECT_EQ(controller->GetActiveTreasureKey(), c.key);
        EXPECT_EQ(model->CurrentDefaultKey(), c.key);
        EXPECT_EQ(model->CurrentStepProgress(), c.progress);
        EXPECT_EQ(model->CurrentDefaultFinishUtcUnixSeconds(), c.finish);
        EXPECT_EQ(UnixOf(controller->GetFinishTime()), c.finish);
    }
}

// The finish time itself already counts as expired: at exactly 08:00 on the 17th Three becomes
// Six. Unlike the player who started before 08:00, this one had the feature on from the start, so
// a new look within the same run is enough. The new finish is 1742198400 + 604800 = 1742803200.
TEST_F(EndlessTreasureWeeklyTest, ThreeExpiresIntoSixAtTheEndOfItsTimeAndBack) {
    clock->now = Utc(2025, 3, 11, 10);
    Start(test::ScheduleText());
    model->SetCurrentStepProgress(3);
    clock->now = Utc(2025, 3, 17, 8);
    controller->InitEndlessTreasureEndlessPart();
    EXPECT_EQ(controller->GetActiveTreasureKey(), "Six");
    EXPECT_EQ(controller->GetLayoutType(), EndlessTreasureLayOutTypeEnum::Six);
    EXPECT_EQ(model->CurrentStepProgress(), 0);
    EXPECT_EQ(model->CurrentDefaultFinishUtcUnixSeconds(), 1742803200);
    clock->now = Utc(2025, 3, 24, 8);
    controller->InitEndlessTreasureEndlessPart();
    EXPECT_EQ(controller->GetActiveTreasureKey(), "Three");
}

// A year before 2010 or after 2077 is treated like a clock that cannot be read: one logged
// exception with the cause inside it, and no treasure.
TEST_F(EndlessTreasureWeeklyTest, AClockOutOfRangeOrBrokenTurnsTheFeatureOffLogged) {
    struct Case {
        const char* name;
        DateTime now;
        bool throws;
        const char* inner;
    };
    for (const Case& c :
         {Case{"2009", Utc(2009, 12, 31, 23), false,
               "_dateTimeNowProvider.UtcNow < 2010 or > 2077"},
          Case{"2078", Utc(2078, 1, 2), false, "_dateTimeNowProvider.UtcNow < 2010 or > 2077"},
          Case{"unreadable", Utc(2025, 3, 11), true, "the clock is broken"}}) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so the count of one below belongs to this case alone.
        log.Clear();
        model = std::make_shared<EndlessTreasureDataModel>();
        clock->now = c.now;
        clock->throws = c.throws;
        Start(test::ScheduleText());
        EXPECT_FALSE(controller->CanTreasureSystemActivate);
        EXPECT_FALSE(controller->IsThereAnActiveTreasure());
        EXPECT_EQ(log.Count(engine::LogType::Exception), 1);
        EXPECT_TRUE(log.Contains(EndlessTreasureDataController::kClockException));
        EXPECT_TRUE(log.Contains(c.inner));
        // The clock is made good again, so that what keeps the treasure away is the decision taken
        // at the start and not the time.
        clock->throws = false;
        clock->now = Utc(2025, 3, 11);
        controller->InitEndlessTreasureEndlessPart();
        EXPECT_FALSE(controller->IsThereAnActiveTreasure()) << "off for the run";
    }
}

// A custom treasure runs from 2025-03-12 to 2025-03-20.
class EndlessTreasureCustomTest : public test::TreasureScheduleFixture {
  protected:
    // Builds a schedule with a single dated treasure. The start is fixed at 12 March, and a test
    // chooses the key and the finish.
    std::string Custom(const std::string& key, const std::string& finish) {
        EndlessTreasure treasure;
        treasure.EndlessTreasureDatas.push_back(test::MakeTreasure(key, "FPFP", 3));
        return test::ScheduleText({test::DatedEvent("2025-03-12 00:00:00", finish, treasure)});
    }
};

// A stored custom treasure continues if the key is the same and the new finish is not later than
// the stored one. An earlier finish, the 19th against a stored 20th, leaves the stored time as it
// is. A later finish or another key starts over at step 0 and stores the new finish.
TEST_F(EndlessTreasureCustomTest, TheSameKeyContinuesUnlessItsFinishIsLater) {
    const std::int64_t stored = UnixOf(Utc(2025, 3, 20));
    struct Case {
        const char* name;
        const char* key;
        const char* finish;
        std::int32_t progress;
        std::int64_t storedFinish;
    };
    for (const Case& c :
         {Case{"same key and finish", "Gems", "2025-03-20 00:00:00", 2, stored},
          Case{"later finish restarts", "Gems", "2025-03-21 00:00:00", 0, UnixOf(Utc(2025, 3, 21))},
          Case{"earlier finish continues", "Gems", "2025-03-19 00:00:00", 2, stored},
          Case{"another key restarts", "Fruit", "2025-03-20 00:00:00", 0, stored}}) {
        SCOPED_TRACE(c.name);
        model = std::make_shared<EndlessTreasureDataModel>();
        model->SetCurrentCustomKey("Gems");
        model->SetCurrentCustomFinishUtcUnixSeconds(stored);
        // A marker value: a restart has to clear the weekly finish to 0, which is checked at the
        // end for the restarted cases.
        model->SetCurrentDefaultFinishUtcUnixSeconds(1234);
        model->SetCurrentStepProgress(2);
        clock->now = Utc(2025, 3, 14, 12);
        Start(Custom(c.key, c.finish));
        ASSERT_TRUE(controller->IsThereAnActiveTreasure());
        EXPECT_TRUE(controller->IsThisCustom());
        EXPECT_EQ(controller->GetActiveTreasureKey(), c.key);
        EXPECT_EQ(model->CurrentCustomKey(), c.key);
        EXPECT_EQ(model->CurrentStepProgress(), c.progress);
        EXPECT_EQ(model->CurrentCustomFinishUtcUnixSeconds(), c.storedFinish);
        EXPECT_EQ(controller->GetStartTime(), Utc(2025, 3, 12));
        if (c.progress == 0) {
            EXPECT_EQ(model->CurrentDefaultFinishUtcUnixSeconds(), 0);
        }
    }
}

// When a custom treasure ends during a run, the weekly one does not take over at once. The feature
// goes off with one error that names the key and the configuration key, and the next Start, with
// the same text and model, begins a weekly treasure.
TEST_F(EndlessTreasureCustomTest, ItsEndTurnsTheFeatureOffWithOneLineAndTheNextStartRunsWeekly) {
    clock->now = Utc(2025, 3, 14, 12);
    Start(Custom("Gems", "2025-03-20 00:00:00"));
    ASSERT_TRUE(controller->IsThereAnActiveTreasure());
    // Drops what Start logged, so that the count covers the end of the treasure only.
    log.Clear();
    clock->now = Utc(2025, 3, 20, 0, 1);
    controller->InitEndlessTreasureEndlessPart();
    EXPECT_FALSE(controller->CanTreasureSystemActivate);
    EXPECT_FALSE(controller->IsThereAnActiveTreasure());
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains("'Gems'"));
    EXPECT_TRUE(log.Contains(EndlessTreasureLiveEventProvider::kRemoteConfigKey));

    Start(Custom("Gems", "2025-03-20 00:00:00"));
    EXPECT_TRUE(controller->CanTreasureSystemActivate);
    EXPECT_FALSE(controller->IsThisCustom());
    EXPECT_EQ(controller->GetActiveTreasureKey(), "Three");
    EXPECT_EQ(model->CurrentStepProgress(), 0);
    // 20 March 2025 is a Thursday, so the week in progress ends on Monday the 24th.
    EXPECT_EQ(model->CurrentDefaultFinishUtcUnixSeconds(), UnixOf(Utc(2025, 3, 24, 8)));
}

class EndlessTreasureInvalidDataTest : public test::TreasureScheduleFixture {};

// Each kind of bad data leaves the player without a treasure and logs one error that states the
// cause. A second look does not log it again, and asking for a step while there is no treasure
// throws.
TEST_F(EndlessTreasureInvalidDataTest, AnUnusableTreasureIsNoTreasureWithOneError) {
    // Applies a change to the first treasure of a valid weekly pair and returns the whole pair as
    // JSON, so each case differs from good data in one point.
    auto withThree = [](auto change) {
        EndlessTreasure pair = test::WeeklyPair();
        change(pair.EndlessTreasureDatas[0]);
        return json::Serialize(pair);
    };
    struct Case {
        const char* name;
        std::string text;
        const char* logged;
    };
    for (const Case& c :
         {Case{"no steps", withThree([](auto& t) { t.TreasureDataModelList.clear(); }),
               "it has no steps"},
          Case{"too few colours", withThree([](auto& t) { t.StepBgColorsList.resize(2); }),
               "2 step colours for a layout of 3"},
          Case{"layout 4", withThree([](auto& t) {
                   t.LayoutType = static_cast<EndlessTreasureLayOutTypeEnum>(4);
               }),
               "only 3 or 6"},
          Case{"unreadable text", "{\"EndlessTreasureDatas\": [", "could not be read"},
          Case{"empty text", "", EndlessTreasureLiveEvent::kNoText}}) {
        SCOPED_TRACE(c.name);
        log.Clear();
        model = std::make_shared<EndlessTreasureDataModel>();
        clock->now = Utc(2025, 3, 11, 10);
        // No dated events, so the weekly text under test is the one that gets used.
        Start(test::ScheduleText({}, c.text));
        EXPECT_FALSE(controller->IsThereAnActiveTreasure());
        EXPECT_EQ(log.Count(engine::LogType::Error), 1);
        EXPECT_TRUE(log.Contains(c.logged));
        controller->InitEndlessTreasureEndlessPart();
        EXPECT_EQ(log.Count(engine::LogType::Error), 1) << "reported once";
        EXPECT_THROW(controller->GetStepViaStepsOrder(0), std::logic_error);
    }
}

// The tail repeats from the third paid step counted from the end.
TEST(EndlessTreasureTailTest, BeginsAtTheThirdPaidStepFromTheEnd) {
    test::TestApp app;
    test::TempDataFolder data;
    struct Case {
        const char* steps;
        std::int32_t begins;
        std::vector<std::pair<std::int32_t, std::int32_t>> positions;  // position -> list index
    };
    for (const Case& c : {Case{"FRPFPFPF", 2, {{7, 7}, {8, 2}, {13, 7}, {14, 2}, {20, 2}}},
                          Case{"FPFP", 1, {{4, 1}, {5, 2}, {6, 3}, {7, 1}}},
                          Case{"PFF", 0, {{3, 0}, {4, 1}, {6, 0}}},
                          Case{"FFR", 0, {{3, 0}, {5, 2}}}, Case{"PPPPP", 2, {{5, 2}, {8, 2}}}}) {
        SCOPED_TRACE(c.steps);
        EndlessTreasure pair = test::WeeklyPair();
        pair.EndlessTreasureDatas[0] = test::MakeTreasure("Three", c.steps);
        auto clock = test::MakeTreasureClock();
        EndlessTreasureDataController controller(
            std::move(pair), std::make_shared<EndlessTreasureDataModel>(), clock);
        ASSERT_TRUE(controller.IsThereAnActiveTreasure());
        // Despite its name this holds the third paid step from the end, or the fallback when there
        // are fewer.
        EXPECT_EQ(controller.SecondToLastPaidStep().StepOrder, c.begins);
        // The step itself is filled in only when the tail begins after index 0. PFF has a paid
        // step at 0 and still carries none.
        EXPECT_EQ(controller.SecondToLastPaidStep().Step.has_value(), c.begins > 0);
        const auto& steps = controller.GetAllSteps();
        for (const auto& [position, index] : c.positions) {
            // Compares addresses, so two steps with equal rewards cannot be taken for each other.
            EXPECT_EQ(&controller.GetConsumableDataViaStepOrder(position),
                      steps[static_cast<std::size_t>(index)].ConsumableDataRewards.get())
                << "position " << position;
        }
        // Positions have no upper limit because of the tail, but a negative one is refused.
        EXPECT_THROW(controller.GetStepViaStepsOrder(-1), std::out_of_range);
    }
}

// The list has 8 steps and its tail begins at 2, so a window of three from position 7 holds the
// last step and then steps 2 and 3. Product and step type follow the same mapping: position 8 is
// step 2 and position 9 is step 3.
TEST(EndlessTreasureTailTest, AWindowNearTheEndMixesTheLastStepsWithTheTail) {
    test::TestApp app;
    test::TempDataFolder data;
    EndlessTreasureDataController controller(test::WeeklyPair(),
                                             std::make_shared<EndlessTreasureDataModel>(),
                                             test::MakeTreasureClock());
    const auto window = controller.GetStepsViaStepsOrder(7);
    ASSERT_EQ(window.size(), 3u);
    const auto& steps = controller.GetAllSteps();
    EXPECT_EQ(window[0].ConsumableDataRewards, steps[7].ConsumableDataRewards);
    EXPECT_EQ(window[1].ConsumableDataRewards, steps[2].ConsumableDataRewards);
    EXPECT_EQ(window[2].ConsumableDataRewards, steps[3].ConsumableDataRewards);
    EXPECT_EQ(controller.EndlessTreasureProductID(8).GetProductID(), "et_2");
    EXPECT_EQ(controller.GetEndlessTreasureStepType(9), EndlessTreasureStepType::Free);
}

// Copy duplicates the step but not the objects it points to, so a change made to the reward
// through one is seen through the other.
TEST(EndlessTreasureStepTest, ACopySharesTheRewardAndTheProduct) {
    const auto step = test::MakeTreasure("Three", "P").TreasureDataModelList[0];
    const auto copy = step.Copy();
    EXPECT_EQ(copy.ConsumableDataRewards, step.ConsumableDataRewards);
    EXPECT_EQ(copy.EndlessTreasureProductID, step.EndlessTreasureProductID);
    EXPECT_EQ(copy.EndlessTreasureStepType, EndlessTreasureStepType::IAP);
}

// The callback gets the state from before the change. A single setter raises even when the value
// stays the same, SetNewDefaultData raises four times (from 1 to 5), and Set replaces the whole
// state with a single event.
TEST(EndlessTreasureDataModelTest, EveryWriteRaisesAndSetRaisesOnceWithAllEightFields) {
    EndlessTreasureDataModel model;
    int changes = 0;
    // Starts at a value the model does not hold, so the 0 checked below must have come from the
    // event.
    std::int32_t oldProgress = -1;
    auto subscription =
        model.OnChanged([&](EndlessTreasureDataModel&, const EndlessTreasureDataModel& old) {
            ++changes;
            oldProgress = old.CurrentStepProgress();
        });
    model.SetCurrentStepProgress(0);
    EXPECT_EQ(changes, 1) << "also unchanged";
    model.SetNewDefaultData("Three", 99);
    EXPECT_EQ(changes, 5);

    EndlessTreasureDataModel other;
    other.SetCurrentCustomKey("c");
    other.SetCurrentDefaultKey("d");
    other.SetCurrentStepProgress(7);
    other.SetCurrentCustomFinishUtcUnixSeconds(1);
    other.SetCurrentDefaultFinishUtcUnixSeconds(2);
    other.SetCurrentRewardedStepFinishUtcUnixSeconds(3);
    // A new player's model has this flag set, so false is the value that shows it was copied.
    other.SetCurrentRewardedStepWatched(false);
    other.SetIsEndlessTreasureTutorialPopupShown(true);
    changes = 0;
    model.Set(other);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(oldProgress, 0);
    // Comparing the serialized models covers the fields in one check.
    EXPECT_EQ(json::Serialize(model), json::Serialize(other));
}

// Creating the provider gives a usable default model without touching the disk; the first setter
// call is what causes the file to be written.
TEST(EndlessTreasureDataModelTest, ANewPlayerIsWrittenOnlyAtTheFirstChange) {
    test::TestApp app;
    test::TempDataFolder data;
    EndlessTreasureDataProvider provider;
    ASSERT_TRUE(provider.Model);
    EXPECT_TRUE(provider.Model->CurrentRewardedStepWatched());
    const std::string path = data.File("PD/etdm.json");
    EXPECT_FALSE(SaveFile::Exists(path));
    provider.Model->SetCurrentStepProgress(3);
    // Waits for the writer to finish with this path, because the setter may return before the file
    // is there.
    SaveWriter::Instance().WaitFor(path);
    EXPECT_TRUE(SaveFile::Exists(path));
}

}  // namespace
}  // namespace pev
