/*
 * Checks how the room and quest progress model changes in memory and what then reaches its
 * encrypted "cpt" file. Most tests seed that file, build a provider that loads it, change the
 * model through `provider.Model`, then compare the lists, the raise count, the log or the
 * decrypted JSON. Seeding has to come before the provider is built, or the provider starts from
 * defaults. Room and quest numbers start at 1 while the lists are indexed from 0, so room 2 is
 * `Concepts()[1]`.
 */
#include "foundation/models/concept_data_model.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/models/concept_data_provider.h"
#include "foundation/save/save_test_support.h"
#include "platform/engine/preferences.h"

namespace pev {
namespace {

using Quests = std::vector<std::int32_t>;

class ConceptDataModelTest : public test::SaveFixture {
  protected:
    // The saved progress the next provider reads.
    void StartWith(const std::string& json) { WriteEncrypted("cpt", json); }

    // Holds the subscription in the fixture so that counting lasts for the whole test. Call it
    // after the provider is built; raises before the call are not counted.
    void CountRaises(ConceptDataModel& model) {
        raised_.push_back(
            model.OnChanged([this](ConceptDataModel&, const ConceptDataModel&) { ++raised; }));
    }

    int raised = 0;

  private:
    // Destroyed with the fixture, after the test body's local provider, so these subscriptions
    // outlive the provider they were taken from.
    std::vector<Subscription> raised_;
};

TEST_F(ConceptDataModelTest, AFirstStartIsRoomOneWithOneEmptyListAndWritesNothingUntilAChange) {
    ConceptDataProvider provider;
    auto& model = *provider.Model;
    EXPECT_EQ(model.CurrentConcept(), 1);
    ASSERT_EQ(model.Concepts().size(), 1u);
    EXPECT_TRUE(model.Concepts()[0].List.empty());
    EXPECT_FALSE(model.RewardClaimed());
    EXPECT_FALSE(Exists("cpt"));

    model.SetRewardClaimed(true);
    // The comparison is exact text, so key order and the untouched `_paidMetaRewards` are part of
    // the expected format.
    EXPECT_EQ(DecryptFile("cpt"), R"({"_concepts":[{"List":[]}],"_currentConcept":1,)"
                                  R"("_rewardClaimed":true,"_paidMetaRewards":[]})");
}

TEST_F(ConceptDataModelTest, EverySettingOfTheRoomAppendsAListAndWritesThePreference) {
    ConceptDataProvider provider;
    auto& model = *provider.Model;
    model.FillQuestList(3, 0);
    // Quest 2 is stored at index 1, which turns {0,0,0} into {0,3,0}.
    model.CompleteQuest(2, 3);

    // The room is already 1, yet setting it again still appends a list: one becomes two here, and
    // three after the next call.
    model.SetCurrentConcept(1);
    EXPECT_EQ(model.Concepts().size(), 2u);
    EXPECT_EQ(engine::Preferences::GetInt("LastOpenedRoomIndex", 0), 1);

    model.SetCurrentConcept(2);
    EXPECT_EQ(engine::Preferences::GetInt("LastOpenedRoomIndex", 0), 2);
    ASSERT_EQ(model.Concepts().size(), 3u);
    EXPECT_EQ(model.Concepts()[0].List, (Quests{0, 3, 0}));
    EXPECT_TRUE(model.Concepts()[2].List.empty());
}

TEST_F(ConceptDataModelTest, AdvancingFromRoomOneToTwoLeavesTwoLists) {
    StartWith(R"({"_concepts":[{"List":[1,2]}],"_currentConcept":1,"_rewardClaimed":true})");
    ConceptDataProvider provider;
    // With one list stored, the append makes exactly two, so room 2 reads the new empty list at
    // index 1.
    provider.Model->SetCurrentConcept(2);
    ASSERT_EQ(provider.Model->Concepts().size(), 2u);
    EXPECT_EQ(provider.Model->Concepts()[0].List, (Quests{1, 2}));
    EXPECT_TRUE(provider.Model->CurrentCompletedQuests().empty());
    EXPECT_EQ(DecryptFile("cpt"),
              R"({"_concepts":[{"List":[1,2]},{"List":[]}],"_currentConcept":2,)"
              R"("_rewardClaimed":true,"_paidMetaRewards":[]})");
}

TEST_F(ConceptDataModelTest, FillingOnlyLengthensAndAlwaysRaisesAndSaves) {
    StartWith(R"({"_concepts":[{"List":[1,0,2,0]}],"_currentConcept":1,"_rewardClaimed":false})");
    ConceptDataProvider provider;
    auto& model = *provider.Model;
    CountRaises(model);
    // The list already holds four entries, so asking for three neither truncates nor overwrites
    // it, but the change is still raised and written.
    model.FillQuestList(3, 0);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(model.CurrentCompletedQuests(), (Quests{1, 0, 2, 0}));
    EXPECT_EQ(Writes("ConceptDataHandler"), 1);

    // Growing from four entries to six pads only indexes 4 and 5 with 1; the earlier zeros stay.
    model.FillQuestList(1, 6, 1);
    EXPECT_EQ(model.CurrentCompletedQuests(), (Quests{1, 0, 2, 0, 1, 1}));
    EXPECT_EQ(raised, 2);
}

TEST_F(ConceptDataModelTest, ClearingKeepsTheLengthAndTheOldValueIsACopyOfTheLists) {
    StartWith(R"({"_concepts":[{"List":[1,3,2]}],"_currentConcept":1,"_rewardClaimed":true})");
    ConceptDataProvider provider;
    Quests oldList;
    // The list is copied out inside the handler because `old` is only a reference. If the old
    // model shared its lists with the live one, this would capture {0,0,0}.
    auto sub = provider.Model->OnChanged(
        [&](ConceptDataModel&, const ConceptDataModel& old) { oldList = old.Concepts()[0].List; });
    provider.Model->CompletedQuestsClear();
    EXPECT_EQ(provider.Model->CurrentCompletedQuests(), (Quests{0, 0, 0}));
    EXPECT_EQ(oldList, (Quests{1, 3, 2}));
}

TEST_F(ConceptDataModelTest, AVariationGoesToThePositionBeforeTheQuestNumber) {
    StartWith(R"({"_concepts":[{"List":[]},{"List":[0,0,0,0,0,0,0,0,0,0]}],)"
              R"("_currentConcept":2,"_rewardClaimed":false})");
    ConceptDataProvider provider;
    auto& model = *provider.Model;
    CountRaises(model);
    model.ChangeCurrentConceptVariationQuest(4, 3);
    EXPECT_EQ(model.CurrentCompletedQuests(), (Quests{0, 0, 0, 3, 0, 0, 0, 0, 0, 0}));
    // The arguments are room, quest, variation: room 2, quest 1 lands at index 0 of the second
    // list.
    model.ChangeQuestVariation(2, 1, 2);
    EXPECT_EQ(model.CurrentCompletedQuests()[0], 2);
    EXPECT_EQ(raised, 2);
}

TEST_F(ConceptDataModelTest, AQuestOrRoomOutsideTheListsIsLoggedLeftAloneAndStillRaised) {
    StartWith(R"({"_concepts":[{"List":[0,0,0,0,0,0,0,0,0,0]}],)"
              R"("_currentConcept":1,"_rewardClaimed":false})");
    ConceptDataProvider provider;
    auto& model = *provider.Model;
    CountRaises(model);

    // Three ways to miss: quest 12 of 10, room 4 of 1, and quest 0, which would map to index -1.
    model.ChangeCurrentConceptVariationQuest(12, 3);
    model.ChangeQuestVariation(4, 1, 3);
    model.ChangeQuestVariation(1, 0, 3);
    EXPECT_EQ(raised, 3);
    // Parentheses matter: this is ten zeros, whereas `Quests{10, 0}` would be the two values 10
    // and 0.
    EXPECT_EQ(model.CurrentCompletedQuests(), Quests(10, 0));
    EXPECT_EQ(log.Count(engine::LogType::Exception), 3);
    EXPECT_TRUE(log.Contains("Current Concept Index: 1, Quest Index: 12. "));
    EXPECT_TRUE(log.Contains("Concept Index: 4, Quest Index: 1. "));
    EXPECT_TRUE(log.Contains("Concept Index: 1, Quest Index: 0. "));
}

TEST_F(ConceptDataModelTest, SetTakesEverythingFromTheCloudCopyAndSaves) {
    ConceptDataProvider provider;
    // A standalone model with no provider behind it, so filling or changing it does not touch the
    // file.
    ConceptDataModel cloud;
    ASSERT_TRUE(json::DeserializeInto(
        R"({"_concepts":[{"List":[1,1]},{"List":[2,0,1]}],"_currentConcept":2,)"
        R"("_rewardClaimed":true})",
        cloud));
    provider.Model->Set(cloud);
    EXPECT_EQ(provider.Model->CurrentConcept(), 2);
    EXPECT_TRUE(provider.Model->RewardClaimed());
    EXPECT_EQ(provider.Model->CurrentCompletedQuests(), (Quests{2, 0, 1}));
    EXPECT_EQ(DecryptFile("cpt"),
              R"({"_concepts":[{"List":[1,1]},{"List":[2,0,1]}],"_currentConcept":2,)"
              R"("_rewardClaimed":true,"_paidMetaRewards":[]})");

    // A later change of the cloud copy does not reach the model.
    cloud.SetCurrentConcept(5);
    EXPECT_EQ(provider.Model->CurrentConcept(), 2);
}

TEST_F(ConceptDataModelTest, TheFileRoundTripsWithItsKeysAndADamagedCurrentRoomIsMended) {
    // Room 3 with a single stored list: loading pads to three lists so that index 2 exists, and
    // logs one error.
    StartWith(R"({"_concepts":[{"List":[3,1]}],"_currentConcept":3,"_rewardClaimed":false})");
    ConceptDataProvider provider;
    EXPECT_EQ(provider.Model->Concepts().size(), 3u);
    EXPECT_TRUE(provider.Model->CurrentCompletedQuests().empty());
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    // The mend is kept in memory and written with the next change; no list is lost.
    provider.Model->FillQuestList(2, 0);
    EXPECT_EQ(DecryptFile("cpt"),
              R"({"_concepts":[{"List":[3,1]},{"List":[]},{"List":[0,0]}],"_currentConcept":3,)"
              R"("_rewardClaimed":false,"_paidMetaRewards":[]})");
    // A second provider reads the file just written, proving that the mended state loads back with
    // the old list intact.
    ConceptDataProvider reloaded;
    EXPECT_EQ(reloaded.Model->Concepts()[0].List, (Quests{3, 1}));
    EXPECT_EQ(reloaded.Model->CurrentCompletedQuests(), (Quests{0, 0}));
}

TEST_F(ConceptDataModelTest, ACurrentRoomBeyondAnyRoomListFallsBackToTheLastRoomReached) {
    // The largest 32-bit value cannot be mended by padding, which would take over two billion
    // lists. The room drops to 2, the number of lists stored, and both lists are kept.
    StartWith(R"({"_concepts":[{"List":[1]},{"List":[2,0]}],"_currentConcept":2147483647,)"
              R"("_rewardClaimed":false})");
    ConceptDataProvider provider;
    EXPECT_EQ(provider.Model->CurrentConcept(), 2);
    EXPECT_EQ(provider.Model->Concepts().size(), 2u);
    EXPECT_EQ(provider.Model->CurrentCompletedQuests(), (Quests{2, 0}));
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

}  // namespace
}  // namespace pev
