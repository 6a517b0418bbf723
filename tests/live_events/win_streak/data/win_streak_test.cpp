/*
 * Checks the win streak document as data: which version becomes current, how deep a copy goes and
 * whether the shipped document is well formed. The first test starts an initializer on a cached
 * document and then completes a remote fetch, the second changes a copy and reads the original,
 * and the third loads the shipped resource and measures its windows, ladder and text keys. The
 * tests share no state, so each can run alone.
 */
#include "live_events/win_streak/data/win_streak.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/localization/localization_single_language.h"
#include "live_events/win_streak/data/win_streak_initializer.h"
#include "live_events/win_streak/win_streak_test_support.h"
#include "platform/engine/resources.h"

namespace pev {
namespace {

using test::StepSpec;

class WinStreakDocumentTest : public test::WinStreakDocumentFixture {};

TEST_F(WinStreakDocumentTest, ARemoteCopyReplacesTheCachedOneOnlyWithAHigherVersion) {
    const auto remoteData = test::MakeData({{0, 1, "remote"}}, {{2, true}});
    struct Case {
        int cached;
        int remoteVersion;
        std::string eventName;
    };
    // Equal versions keep the cached copy: 4 against 4 stays "cached", while 3 against 4 becomes
    // "remote". Changed remote content therefore needs a higher number to take effect.
    for (const Case& c : {Case{4, 4, "cached"}, Case{5, 4, "cached"}, Case{3, 4, "remote"}}) {
        SCOPED_TRACE(c.cached);
        WriteCache(test::DocumentText(c.cached, test::MakeData({{0, 1, "cached"}}, {{2, true}})));
        // Holding the fetch open lets the initializer start on the cached copy first; EndFetch
        // then completes the fetch.
        remote->fetchComplete = false;
        remote->values[WinStreakInitializer::kRemoteConfigKey] =
            test::DocumentText(c.remoteVersion, remoteData);
        auto initializer = StartInitializer();
        remote->EndFetch(true);
        ASSERT_TRUE(initializer->IsInitialized());
        const auto& current = *initializer->CurrentData();
        // With equal versions the number cannot tell the two copies apart, so the event name below
        // decides.
        EXPECT_EQ(current.Version(), std::max(c.cached, c.remoteVersion));
        EXPECT_EQ(current.WinStreakData.WinStreakActiveDaysList.at(0).EventName, c.eventName);
    }
}

TEST(WinStreakDataTest, ACopyIsDeepDownToTheRewards) {
    auto data = test::MakeData(test::TwoWindows(), {{3}, {5, true}});
    data.HeaderLocalizationKey = "header";
    data.IsItCustomWinStreak = true;
    WinStreak document(7, std::move(data));

    WinStreak copy = document.Copy();
    EXPECT_EQ(copy.Version(), 7);
    EXPECT_EQ(json::Serialize(copy), json::Serialize(document));
    // Reward items are reached through pointers, so copying only the pointers would share them
    // with the original. The writes touch both reward sets and a window's name to cover each level
    // of the copy.
    copy.WinStreakData.WinStreakStepDataList[1]
        .ConsumableDataRewardsForFinalStep.ConsumableItems[0]
        ->SetAmount(1);
    copy.WinStreakData.WinStreakStepDataList[0].ConsumableDataRewards.ConsumableItems[0]->SetAmount(
        1);
    copy.WinStreakData.WinStreakActiveDaysList[0].EventName = "changed";
    const auto& original = document.WinStreakData;
    // These are the amounts MakeData gave the steps; a shared item would read 1 here.
    EXPECT_EQ(original.WinStreakStepDataList[1]
                  .ConsumableDataRewardsForFinalStep.ConsumableItems[0]
                  ->Amount(),
              1001);
    EXPECT_EQ(original.WinStreakStepDataList[0].ConsumableDataRewards.ConsumableItems[0]->Amount(),
              10);
    EXPECT_EQ(original.WinStreakActiveDaysList[0].EventName, "first");
}

// The document the game ships: two separate windows, a rising ladder with two or more final
// steps, rewards on every step and texts for its four keys.
TEST(ShippedWinStreakTest, TheShippedDocumentIsOneTheRulesRun) {
    const auto text = engine::Resources::LoadText(WinStreakInitializer::kResourcesFilePath);
    ASSERT_TRUE(text.has_value());
    WinStreak document;
    const auto read = json::DeserializeInto(*text, document);
    ASSERT_TRUE(read);
    // A document can be read successfully and still carry warnings, so both are checked.
    EXPECT_TRUE(read.Value().warnings.empty()) << ::testing::PrintToString(read.Value().warnings);
    const auto& data = document.WinStreakData;
    EXPECT_FALSE(data.IsItCustomWinStreak);

    ASSERT_EQ(data.WinStreakActiveDaysList.size(), 2u);
    const auto& first = data.WinStreakActiveDaysList[0];
    const auto& second = data.WinStreakActiveDaysList[1];
    // The second window starts at index 4, one past the first one's finish at 3, so the two share
    // no day index.
    EXPECT_EQ(first.StartDayIndex, 0);
    EXPECT_EQ(first.FinishDayIndex, 3);
    EXPECT_EQ(second.StartDayIndex, 4);
    EXPECT_EQ(second.FinishDayIndex, 7);
    EXPECT_NE(first.EventName, second.EventName);

    const auto& steps = data.WinStreakStepDataList;
    EXPECT_GE(steps.size(), 8u);
    // Total of the step before, which starts at 0. Each step's own count must equal the gap to it,
    // so totals 3, 5, 8 would need counts 3, 2, 3.
    int previous = 0;
    int finals = 0;
    for (const auto& step : steps) {
        EXPECT_EQ(step.TotalStreakCount - previous, step.StepStreakCount);
        EXPECT_GT(step.TotalStreakCount, previous);
        previous = step.TotalStreakCount;
        EXPECT_FALSE(step.ConsumableDataRewards.ConsumableItems.empty());
        // Final rewards are required on every step, whether or not it is marked as a final one.
        EXPECT_FALSE(step.ConsumableDataRewardsForFinalStep.ConsumableItems.empty());
        EXPECT_TRUE(step.ConsumableDataRewards.IsValid());
        if (step.IsItFinalStep) ++finals;
    }
    EXPECT_GE(finals, 2);
    EXPECT_TRUE(steps.back().IsItFinalStep);

    LocalizationSingleLanguage english;
    ASSERT_TRUE(json::DeserializeInto(
        engine::Resources::LoadText("Editor/Localization.English").value_or(""), english));
    const auto keys = english.Keys();
    const std::set<std::string> known(keys.begin(), keys.end());
    for (const auto* key :
         {&data.HeaderLocalizationKey, &data.NormalScreenSloganLocalizationKey,
          &data.TimeUpScreenSloganLocalizationKey, &data.CompletedScreenSloganLocalizationKey}) {
        EXPECT_FALSE(key->empty());
        // A key that is filled in can still have no English text, hence the second check.
        EXPECT_TRUE(known.contains(*key)) << *key;
    }
}

}  // namespace
}  // namespace pev
