/*
 * Checks three containers: the game one that lists tutorials by level, the meta one keyed by name,
 * and the remote schedule that pairs levels with tutorial names. Some are filled in memory, others
 * are read from JSON documents, with the tutorials they refer to held in the shared asset library.
 * The lookups keep common rules: the first match in authored order wins, letter case counts, and a
 * miss overwrites the out parameter instead of leaving its old value. Tests that put assets into
 * the library unload them when they finish.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gameplay/board/i_tutorial_controller.h"
#include "platform/base/json_fields.h"
#include "platform/engine/asset_library.h"
#include "tutorial/containers/game_tutorials_container.h"
#include "tutorial/containers/meta_tutorials_container.h"
#include "tutorial/containers/tutorials_container_remote.h"
#include "tutorial/definitions/tutorial_multi_steps.h"

namespace pev {
namespace {

// Keeps the order given. The tutorials stay with the caller and have to outlive the list.
TutorialList ListOf(std::initializer_list<TutorialAbstract*> tutorials) {
    TutorialList list;
    for (auto* t : tutorials) list.Tutorials.push_back(engine::Ref<TutorialAbstract>(t));
    return list;
}

class GameTutorialsContainerTest : public ::testing::Test {
  protected:
    static void Name(TutorialAbstract& t, const char* name) { t.tutorialName = name; }
    GameTutorialsContainerTest() {
        Name(opening, "Opening");
        Name(atZero, "AtZero");
        Name(twice, "Twice");
        Name(twiceCopy, "Twice");
        Name(unlisted, "Unlisted");
        Name(lowerCase, "opening");
        // Authored order, not level order.
        container.tutorials.Add(5, ListOf({&twice, &opening}));
        container.tutorials.Add(0, ListOf({&atZero}));
        container.tutorials.Add(3, ListOf({&twiceCopy}));
    }

    TutorialMultiStepsHard opening, twice, lowerCase;
    TutorialMultiStepsSoft atZero, twiceCopy, unlisted;
    // Declared after the tutorials it refers to, so it is destroyed before them.
    GameTutorialsContainer container;
};

// The match goes by name and not by object: twiceCopy itself stands only under level 3, yet its
// level is 5, because another tutorial named Twice is listed under 5 and that list was added
// first.
TEST_F(GameTutorialsContainerTest, TheLevelOfATutorialIsItsFirstListingInAuthoredOrder) {
    struct Case {
        const char* name;
        const TutorialAbstract* tutorial;
        bool found;
        std::int32_t level;
    };
    const Case cases[] = {
        {"listed once", &opening, true, 5},
        {"listed under 5, then 3", &twiceCopy, true, 5},
        {"under level 0 only", &atZero, false, ITutorialController::kUnlistedTutorialLevel},
        {"not listed", &unlisted, false, ITutorialController::kUnlistedTutorialLevel},
        {"other letter case", &lowerCase, false, ITutorialController::kUnlistedTutorialLevel},
        {"no tutorial", nullptr, false, ITutorialController::kNoTutorialLevel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Preset to 99 so that the rows expecting 5 show the call really wrote the level.
        std::int32_t level = 99;
        EXPECT_EQ(container.TryGetTutorialLevel(c.tutorial, level), c.found);
        EXPECT_EQ(level, c.level);
    }
}

TEST_F(GameTutorialsContainerTest, LookupsByLevelAndByName) {
    const std::vector<engine::Ref<TutorialAbstract>>* list = nullptr;
    ASSERT_TRUE(container.TryGetTutorials(5, list));
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0].Get(), &twice);
    EXPECT_EQ(list, &container.tutorials.Get(5).Tutorials);  // the list itself
    // The pointer still refers to the level 5 list here, so the null that follows shows a miss
    // clears it.
    EXPECT_FALSE(container.TryGetTutorials(4, list));
    EXPECT_EQ(list, nullptr);

    TutorialAbstract* found = nullptr;
    ASSERT_TRUE(container.TryGetTutorial("Twice", found));
    // Two tutorials carry this name. The one under level 5 is returned because that list was added
    // before the one for level 3.
    EXPECT_EQ(found, &twice);
    EXPECT_FALSE(container.TryGetTutorial("twice", found));
    EXPECT_EQ(found, nullptr);
}

TEST(MetaTutorialsContainerTest, ReadFromItsDocumentAndLookedUpByKey) {
    auto& library = engine::AssetLibrary::Instance();
    auto daily = std::make_unique<TutorialMultiSteps>();
    daily->tutorialName = "Daily";
    // Taken before the move below, which leaves the unique_ptr empty.
    auto* dailyPtr = daily.get();
    library.Add("test/tutorial/Daily", std::move(daily));
    // The two arrays run in parallel: the first key belongs to the first value. The asset path
    // names the object added above, and the lookup must return that very object, not a copy.
    auto object = library.ReadUncachedDataAsset("test/tutorial/Meta", R"({
        "type": "MetaTutorialsContainer",
        "fields": {"tutorials": {"keyData": ["Daily"],
                                 "valueData": [{"asset": "test/tutorial/Daily"}]}}})");
    auto* meta = dynamic_cast<MetaTutorialsContainer*>(object.get());
    ASSERT_NE(meta, nullptr);
    TutorialAbstract* found = nullptr;
    EXPECT_TRUE(meta->TryGetTutorial("Daily", found));
    EXPECT_EQ(found, dailyPtr);
    EXPECT_FALSE(meta->TryGetTutorial("daily", found));
    EXPECT_EQ(found, nullptr);
    // The library is shared by the whole process, so an asset left in it could be seen by other
    // tests.
    library.Unload("test/tutorial/Daily");
}

TEST(GameTutorialsContainerDocumentTest, LevelsAndTutorialsComeFromTheDocument) {
    auto& library = engine::AssetLibrary::Instance();
    library.LoadFromJson("test/tutorial/Hard", nlohmann::json::parse(R"({
        "type": "TutorialMultiStepsHard", "fields": {"tutorialName": "Hard"}})"));
    library.LoadFromJson("test/tutorial/Soft", nlohmann::json::parse(R"({
        "type": "TutorialMultiStepsSoft",
        "fields": {"tutorialName": "Soft", "titleKey": "T_Title", "descriptionKey": "T_Desc",
                   "shouldOnlyBeShownOnItsLevel": false}})"));
    // Soft is listed under 7 and again under 2, with 7 written first. The answer of 7 below
    // therefore shows that reading keeps the document's order and does not sort by level.
    auto object = library.ReadUncachedDataAsset("test/tutorial/Game", R"({
        "type": "GameTutorialsContainer",
        "fields": {"tutorials": {"keyData": [7, 2],
            "valueData": [{"Tutorials": [{"asset": "test/tutorial/Soft"}]},
                          {"Tutorials": [{"asset": "test/tutorial/Hard"},
                                         {"asset": "test/tutorial/Soft"}]}]}}})");
    auto* game = dynamic_cast<GameTutorialsContainer*>(object.get());
    ASSERT_NE(game, nullptr);
    auto* soft = library.Load<TutorialMultiStepsSoft>("test/tutorial/Soft");
    ASSERT_NE(soft, nullptr);
    EXPECT_EQ(soft->titleKey, "T_Title");
    EXPECT_EQ(soft->descriptionKey, "T_Desc");
    EXPECT_FALSE(soft->shouldOnlyBeShownOnItsLevel);
    // The document for Hard leaves this field out, so true is the default; Soft turns it off
    // explicitly.
    EXPECT_TRUE(
        library.Load<TutorialMultiStepsHard>("test/tutorial/Hard")->shouldOnlyBeShownOnItsLevel);
    std::int32_t level = 0;
    EXPECT_TRUE(game->TryGetTutorialLevel(soft, level));
    EXPECT_EQ(level, 7);
    library.Unload("test/tutorial/Hard");
    library.Unload("test/tutorial/Soft");
}

TEST(TutorialsContainerRemoteTest, LookupsTakeTheFirstEntryInListOrder) {
    // Out of level order, with WinStreak in two entries and level 12 used twice, so that each
    // lookup has a first match to prefer.
    const TutorialsContainerRemote schedule(
        4, {{30, {"Endless", "WinStreak"}}, {10, {"WinStreak"}}, {12, {"Offers"}}, {12, {"Late"}}});
    struct Case {
        const char* name;
        std::int32_t level;
    };
    // WinStreak gives 30 and not 10, since the entry for 30 comes first. Late is found at 12
    // although it sits in the second entry for that level. A name that is missing or in another
    // letter case gives 0.
    const Case cases[] = {{"Endless", 30}, {"WinStreak", 30}, {"Offers", 12},
                          {"Late", 12},    {"winstreak", 0},  {"DailyReward", 0}};
    for (const auto& c : cases) EXPECT_EQ(schedule.GetTutorialLevel(c.name), c.level) << c.name;

    TutorialMultiSteps named;
    named.tutorialName = "WinStreak";
    EXPECT_EQ(schedule.GetTutorialLevel(named), 30);

    const std::vector<std::string>* names = nullptr;
    ASSERT_TRUE(schedule.TryGetGivenLevelTutorials(12, names));
    // Entries with the same level are not merged: Late is left out because only the first entry
    // for 12 is returned.
    EXPECT_EQ(*names, std::vector<std::string>{"Offers"});
    // The result points into the schedule's own storage, here its third entry, so it is valid only
    // while the schedule lives.
    EXPECT_EQ(names, &schedule.GetAllTutorials()[2].tutorials);
    EXPECT_FALSE(schedule.TryGetGivenLevelTutorials(11, names));
    EXPECT_EQ(names, nullptr);

    EXPECT_EQ(TutorialsContainerRemote().GetTutorialLevel("Endless"), 0);
}

TEST(TutorialsContainerRemoteTest, TheDocumentRoundTripsWithExactlyItsKeys) {
    // The entry for level 15 has no tutorials. It must still be written, with an empty list, and
    // read back as the second entry.
    const TutorialsContainerRemote schedule(3, {{8, {"DailyReward", "Endless"}}, {15, {}}});
    const auto json = nlohmann::json::parse(json::Serialize(schedule));
    // Both sides are compared as parsed JSON, so spacing and key order do not matter, but a
    // missing or additional key fails.
    EXPECT_EQ(json, nlohmann::json::parse(R"({"version": 3, "tutorialsRemoteData": [
        {"level": 8, "tutorials": ["DailyReward", "Endless"]},
        {"level": 15, "tutorials": []}]})"));
    auto back = json::Deserialize<TutorialsContainerRemote>(json.dump());
    ASSERT_TRUE(back);
    EXPECT_EQ(back.Value().Version(), 3);
    EXPECT_EQ(back.Value().GetTutorialLevel("Endless"), 8);
    EXPECT_EQ(back.Value().GetAllTutorials().size(), 2u);
}

}  // namespace
}  // namespace pev
