/*
 * Covers the win streak model, first through its provider and the "wsdm" file, then on its own.
 * Property setters raise a change event, which is what gets the model saved, but the list of day
 * windows changes silently and waits for the next event. The claimed flags sit in a shared list
 * that may be absent, and the tests on resets and copies check which object holds them as well as
 * their values.
 */
#include "foundation/models/win_streak_data_model.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/models/win_streak_data_provider.h"
#include "foundation/save/save_test_support.h"

namespace pev {
namespace {

using Days = WinStreakDataModel::WinStreakActiveDaysModel;

class WinStreakDataProviderTest : public test::SaveFixture {};

TEST_F(WinStreakDataProviderTest, ANewPlayersStateIsWrittenAtItsFirstChangeAndReadBack) {
    WinStreakDataProvider provider;
    auto& model = *provider.Model;
    // This is the four-letter text "null", which is saved in quotes, and not a missing value.
    EXPECT_EQ(model.Key(), "null");
    EXPECT_EQ(model.DefaultEventName(), "null");
    EXPECT_EQ(model.Life(), 3);
    ASSERT_NE(model.RewardClaimed(), nullptr);
    EXPECT_EQ(*model.RewardClaimed(), std::vector<bool>{false});
    EXPECT_FALSE(Exists("wsdm"));

    model.SetIsInfoPopupShown(true);
    EXPECT_EQ(DecryptFile("wsdm"),
              R"({"_key":"null","_isInfoPopupShown":true,"_systemCycleCount":0,)"
              R"("_finalStepIndex":0,"_defaultFinishUtcUnixSeconds":0,"_defaultEventName":"null",)"
              R"("_progress":0,"_life":3,"_rewardClaimed":[false],"_isCompleted":false,)"
              R"("_isFinished":false,"_isFirstStreakDone":false,"_isPopupShownFirstTime":false,)"
              R"("_isPopupAnimationAnimated":false,"_isAllAvailableRewardsClaimed":false,)"
              R"("_defaultAllDayListListFinishUnixSeconds":0,"_winStreakActiveDaysList":[]})");

    // The window list has no event of its own: the next property set writes it.
    model.SetActiveDaysList({{0, 3, "first"}, {4, 7, "second"}});
    model.SetDefaultAllDayListListFinishUnixSeconds(1'700'000'000);
    // The list starts with one false flag, so setting index 2 extends it to false, false, true.
    model.SetRewardClaimed(2, true);

    WinStreakDataProvider reloaded;
    EXPECT_EQ(reloaded.Model->WinStreakActiveDaysList(),
              (std::vector<Days>{{0, 3, "first"}, {4, 7, "second"}}));
    EXPECT_EQ(reloaded.Model->DefaultAllDayListListFinishUnixSeconds(), 1'700'000'000);
    EXPECT_EQ(*reloaded.Model->RewardClaimed(), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(reloaded.Model->IsInfoPopupShown());
    // Both providers are counted, but the first had no file to read.
    EXPECT_EQ(Reads("WinStreakDataHandler"), 1);
}

TEST_F(WinStreakDataProviderTest, ADamagedFileIsKeptAsideAndTheStreakStartsNew) {
    WriteEncrypted("wsdm", R"({"_key":"Default","_progress":)");
    WinStreakDataProvider provider;
    EXPECT_EQ(provider.Model->Key(), "null");
    EXPECT_TRUE(log.Contains("WinStreakDataHandler | The save file"));
}

TEST(WinStreakDataModelTest, EverySetterRaisesOnChangedWithTheOldValues) {
    WinStreakDataModel model;
    std::vector<int> oldProgress;
    auto sub = model.OnChanged([&](WinStreakDataModel& now, const WinStreakDataModel& old) {
        EXPECT_EQ(&now, &model);
        // Taken from the old model, so the list shows the progress before each event: 0, then 4
        // for the repeated value, then 4 again when the lives change.
        oldProgress.push_back(old.Progress());
    });
    model.SetProgress(4);
    model.SetProgress(4);
    model.SetLife(2);
    model.SetActiveDaysList({{0, 3, "first"}});
    // Both ways of setting the window list are called, and neither may add a fourth entry.
    model.SetWinStreakActiveDaysList({});
    EXPECT_EQ(oldProgress, (std::vector<int>{0, 4, 4})) << "the window list raises nothing";
}

TEST(WinStreakDataModelTest, TheClaimedSetterGivesAModelWithoutAListOneFalseEntryFirst) {
    WinStreakDataModel model;
    // Passing an empty pointer leaves the model without a list, and asking for a flag then answers
    // false and does not fail.
    model.SetRewardClaimed(WinStreakDataModel::ClaimedList{});
    EXPECT_EQ(model.RewardClaimed(), nullptr);
    EXPECT_FALSE(model.IsRewardClaimed(0));

    std::vector<bool> oldFlags;
    auto sub = model.OnChanged([&](WinStreakDataModel&, const WinStreakDataModel& old) {
        ASSERT_NE(old.RewardClaimed(), nullptr);
        oldFlags = *old.RewardClaimed();
    });
    // The old model seen by the listener already holds one false flag, not null: the setter gives
    // the model that list before it takes the old state.
    model.SetRewardClaimed(std::make_shared<std::vector<bool>>(2, true));
    EXPECT_EQ(oldFlags, std::vector<bool>{false});

    // An index beyond the list extends it; a negative one changes nothing.
    model.SetRewardClaimed(3, true);
    // From two flags, index 3 makes the list four long, and the skipped index 2 is filled with
    // false.
    EXPECT_EQ(*model.RewardClaimed(), (std::vector<bool>{true, true, false, true}));
    model.SetRewardClaimed(-1, false);
    EXPECT_EQ(model.RewardClaimed()->size(), 4u);
}

TEST(WinStreakDataModelTest, ResetsStartTheRunAgainAndKeepTheLongLivedValues) {
    WinStreakDataModel model;
    int raised = 0;
    auto sub = model.OnChanged([&](WinStreakDataModel&, const WinStreakDataModel&) { ++raised; });

    model.ResetDefaultData(1'000, 4, "first");
    EXPECT_EQ(model.Key(), "Default");
    EXPECT_EQ(model.FinalStepIndex(), 0);
    EXPECT_EQ(model.DefaultFinishUtcUnixSeconds(), 1'000);
    EXPECT_EQ(model.DefaultEventName(), "first");
    EXPECT_EQ(*model.RewardClaimed(), std::vector<bool>(4, false));
    // One reset raises twelve events, not one, so a listener that saves on each event writes that
    // often.
    EXPECT_EQ(raised, 12);

    // A run later: the flags of the run go, the long-lived values stay.
    model.SetFinalStepIndex(2);
    model.SetSystemCycleCount(5);
    model.SetIsInfoPopupShown(true);
    model.SetActiveDaysList({{0, 3, "first"}});
    model.SetProgress(9);
    model.SetLife(1);
    model.SetIsCompleted(true);
    model.SetIsFinished(true);
    model.SetIsFirstStreakDone(true);
    model.SetIsPopupShownFirstTime(true);
    model.SetIsPopupAnimationAnimated(true);
    model.SetIsAllAvailableRewardsClaimed(true);
    model.SetRewardClaimed(std::make_shared<std::vector<bool>>(9, true));
    // Keeps the pointer, not the flags, to find out later whether the reset reused the list.
    const auto sharedBefore = model.RewardClaimed();

    model.ResetDefaultData(2'000, 6, "second");
    EXPECT_EQ(model.Key(), "Default");
    EXPECT_EQ(model.FinalStepIndex(), 2);
    EXPECT_EQ(model.SystemCycleCount(), 5);
    EXPECT_TRUE(model.IsInfoPopupShown());
    EXPECT_EQ(model.WinStreakActiveDaysList().size(), 1u);
    EXPECT_EQ(model.DefaultFinishUtcUnixSeconds(), 2'000);
    EXPECT_EQ(model.DefaultEventName(), "second");
    EXPECT_EQ(model.Progress(), 0);
    EXPECT_EQ(model.Life(), 3);
    // The second argument sets the number of flags, so nine true ones become six false ones.
    EXPECT_EQ(*model.RewardClaimed(), std::vector<bool>(6, false));
    // Whoever else holds this list sees the reset too, including a model made by Copy, which
    // shares it.
    EXPECT_EQ(model.RewardClaimed(), sharedBefore) << "the list is emptied in place";
    EXPECT_FALSE(model.IsCompleted() || model.IsFinished() || model.IsFirstStreakDone() ||
                 model.IsPopupShownFirstTime() || model.IsPopupAnimationAnimated() ||
                 model.IsAllAvailableRewardsClaimed());
}

TEST(WinStreakDataModelTest, ACopyHasNoKeyNoWindowsAndSharesTheClaimedList) {
    WinStreakDataModel model;
    model.GenerateDefault(3, 500, "first");
    model.SetActiveDaysList({{0, 3, "first"}});
    model.SetProgress(2);
    int raised = 0;
    auto sub = model.OnChanged([&](WinStreakDataModel&, const WinStreakDataModel&) { ++raised; });

    // The copy leaves out the key and the windows, so it cannot stand in for the original when
    // these are needed.
    WinStreakDataModel copy = model.Copy();
    EXPECT_EQ(copy.Key(), "");
    EXPECT_TRUE(copy.WinStreakActiveDaysList().empty());
    EXPECT_EQ(copy.Progress(), 2);
    EXPECT_EQ(copy.DefaultEventName(), "first");
    // The same pointer on both sides: a flag changed in place through one model shows up in the
    // other.
    EXPECT_EQ(copy.RewardClaimed(), model.RewardClaimed());
    copy.SetProgress(0);
    EXPECT_EQ(raised, 0) << "listeners stay with the original";

    // Set takes the same fields and keeps the key and the windows.
    model.Set(copy);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(model.Key(), "Default");
    EXPECT_EQ(model.WinStreakActiveDaysList().size(), 1u);
    EXPECT_EQ(model.Progress(), 0);
}

}  // namespace
}  // namespace pev
