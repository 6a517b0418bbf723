/*
 * Checks a model of eight player fields, first alone and then behind a provider that saves it.
 * Every setter raises the change event with the live model and a copy from before the change, but
 * two of them stay silent when the value is the same. The test user switch also has an earlier
 * event, sent while the model still holds the old value. Because the provider saves on change
 * events, the silent setters also cause no write.
 */
#include "foundation/models/core_data_model.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/models/core_data_provider.h"
#include "foundation/save/save_test_support.h"
#include "platform/base/json_fields.h"

namespace pev {
namespace {

TEST(CoreDataModelTest, SettersRaiseOnEveryAssignmentExceptTheTwoGuardedOnes) {
    struct Case {
        const char* name;
        std::function<void(CoreDataModel&)> assignStored;  // assigns the value already held
        std::function<void(CoreDataModel&)> assignNew;
        bool raisesWhenUnchanged;
    };
    // Each stored value has to equal the default of a new model: 1 for the level, 0 or false for
    // the rest. If a default changes, its row must follow, or the first assignment becomes a real
    // change and the last column is no longer tested.
    const Case cases[] = {
        {"CurrentLevel", [](auto& m) { m.SetCurrentLevel(1); },
         [](auto& m) { m.SetCurrentLevel(2); }, true},
        {"IsBuyer", [](auto& m) { m.SetIsBuyer(false); }, [](auto& m) { m.SetIsBuyer(true); },
         true},
        {"RatingByUser", [](auto& m) { m.SetRatingByUser(0); },
         [](auto& m) { m.SetRatingByUser(5); }, true},
        {"CurrentLevelRevision", [](auto& m) { m.SetCurrentLevelRevision(0); },
         [](auto& m) { m.SetCurrentLevelRevision(3); }, true},
        {"CurrentLevelSubLevels", [](auto& m) { m.SetCurrentLevelSubLevels(0); },
         [](auto& m) { m.SetCurrentLevelSubLevels(2); }, true},
        {"IsTestUser", [](auto& m) { m.SetIsTestUser(false); },
         [](auto& m) { m.SetIsTestUser(true); }, true},
        {"UnlockedLevel", [](auto& m) { m.SetUnlockedLevel(0); },
         [](auto& m) { m.SetUnlockedLevel(40); }, false},
        {"LevelFailCount", [](auto& m) { m.SetLevelFailCount(0); },
         [](auto& m) { m.SetLevelFailCount(1); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new model for each row keeps one row's change out of the next row's starting state.
        CoreDataModel model;
        int raised = 0;
        std::string before;
        auto sub = model.OnChanged([&](CoreDataModel& updated, const CoreDataModel& old) {
            ++raised;
            EXPECT_EQ(&updated, &model);
            // The old model is serialized as a whole, so the comparison with `initial` covers
            // every saved field, not just the one the row assigns.
            before = json::Serialize(old);
        });
        const std::string initial = json::Serialize(model);
        c.assignStored(model);
        EXPECT_EQ(raised, c.raisesWhenUnchanged ? 1 : 0);
        raised = 0;
        c.assignNew(model);
        EXPECT_EQ(raised, 1);
        EXPECT_EQ(before, initial);  // old is the copy taken before the change
        EXPECT_NE(json::Serialize(model), initial);
    }
}

TEST(CoreDataModelTest, TheTestUserSwitchIsAnnouncedBeforeTheModelChanges) {
    CoreDataModel model;
    std::vector<std::string> order;
    // This event gets a separate object that already holds the new value, while the model itself
    // still reads false. A listener can therefore act on the old state before it is replaced; the
    // later event passes the live model.
    auto changing =
        model.OnChangingTestUser([&](const CoreDataModel& updated, const CoreDataModel& old) {
            order.push_back("changing");
            EXPECT_TRUE(updated.IsTestUser());
            EXPECT_FALSE(old.IsTestUser());
            EXPECT_FALSE(model.IsTestUser());
            EXPECT_NE(&updated, &model);
        });
    auto changed = model.OnChanged([&](CoreDataModel& updated, const CoreDataModel& old) {
        order.push_back("changed");
        EXPECT_TRUE(updated.IsTestUser());
        EXPECT_FALSE(old.IsTestUser());
    });
    model.SetIsTestUser(true);
    EXPECT_EQ(order, (std::vector<std::string>{"changing", "changed"}));
}

TEST(CoreDataModelTest, SetTakesAllFieldsWithOneEventAndNoTestUserAnnouncement) {
    CoreDataModel source;
    // All eight fields get a value other than their default, so a field that Set forgot would show
    // as a difference in the serialized text.
    source.SetCurrentLevel(12);
    source.SetIsBuyer(true);
    source.SetIsTestUser(true);
    source.SetUnlockedLevel(60);
    source.SetRatingByUser(4);
    source.SetCurrentLevelRevision(7);
    source.SetCurrentLevelSubLevels(2);
    source.SetLevelFailCount(3);

    CoreDataModel target;
    int changed = 0;
    int changing = 0;
    auto a = target.OnChanged([&](CoreDataModel&, const CoreDataModel& old) {
        ++changed;
        EXPECT_EQ(old.CurrentLevel(), 1);
    });
    auto b =
        target.OnChangingTestUser([&](const CoreDataModel&, const CoreDataModel&) { ++changing; });
    target.Set(source);
    EXPECT_EQ(changed, 1);
    // The flag does go from false to true here, but only through Set; the early announcement
    // belongs to the single setter.
    EXPECT_EQ(changing, 0);
    EXPECT_EQ(json::Serialize(target), json::Serialize(source));
    // Comparing two serialized models would not notice a renamed key, so the exact text is checked
    // too.
    EXPECT_EQ(json::Serialize(source),
              R"({"_currentLevel":12,"_isBuyer":true,"_isTestUser":true,"_unlockedLevel":60,)"
              R"("_ratingByUser":4,"_currentLevelRevision":7,"_currentLevelSubLevels":2,)"
              R"("_levelFailCount":3})");
}

class CoreDataProviderTest : public test::SaveFixture {};

TEST_F(CoreDataProviderTest, ANewPlayerStartsOnLevelOneAndIsWrittenAtTheFirstChange) {
    CoreDataProvider provider;
    EXPECT_EQ(provider.Model->CurrentLevel(), 1);
    EXPECT_FALSE(Exists("crd"));

    provider.Model->SetUnlockedLevel(0);  // unchanged: no event, no write
    EXPECT_FALSE(Exists("crd"));
    // Level 1 is the default, yet this setter has no guard, so the first file appears here and
    // holds the full set of defaults.
    provider.Model->SetCurrentLevel(1);  // unchanged, still an event and a write
    EXPECT_EQ(Writes("CoreDataHandler"), 1);
    EXPECT_EQ(DecryptFile("crd"),
              R"({"_currentLevel":1,"_isBuyer":false,"_isTestUser":false,"_unlockedLevel":0,)"
              R"("_ratingByUser":0,"_currentLevelRevision":0,"_currentLevelSubLevels":0,)"
              R"("_levelFailCount":0})");

    provider.Model->SetCurrentLevel(8);
    CoreDataProvider reloaded;
    EXPECT_EQ(reloaded.Model->CurrentLevel(), 8);
    // Two providers were built but one read is counted: the first started without a file, and the
    // second loaded level 8 from it.
    EXPECT_EQ(Reads("CoreDataHandler"), 1);
}

}  // namespace
}  // namespace pev
