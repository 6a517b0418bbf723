/*
 * Follows the list of shown tutorials from a change on the model to the "tol" file and back. Names
 * are kept once and compared exactly, and adding or clearing saves the list at once.
 */
#include "foundation/models/tutorial_data_model.h"

#include <gtest/gtest.h>

#include "foundation/models/tutorial_data_provider.h"
#include "foundation/save/save_test_support.h"

namespace pev {
namespace {

class TutorialDataProviderTest : public test::SaveFixture {};

TEST_F(TutorialDataProviderTest, TheFileIsWrittenWithTheFirstNameAndNeverHoldsADuplicate) {
    TutorialDataProvider provider;
    EXPECT_TRUE(provider.Model->ShownTutorials().empty());
    EXPECT_FALSE(Exists("tol"));

    provider.Model->ShownTutorialsAdd("Decoration");
    EXPECT_EQ(DecryptFile("tol"), R"({"_shownTutorials":["Decoration"]})");

    int raised = 0;
    // Subscribed after the first name was added, so the old list has one entry when the repeat
    // arrives.
    auto sub = provider.Model->OnChanged([&](TutorialDataModel&, const TutorialDataModel& old) {
        ++raised;
        EXPECT_EQ(old.ShownTutorials().size(), 1u);
    });
    provider.Model->ShownTutorialsAdd("Decoration");
    // A repeated name raises the event even though the list stays the same.
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(DecryptFile("tol"), R"({"_shownTutorials":["Decoration"]})");
    EXPECT_EQ(provider.Model->ShownTutorials().size(), 1u);

    TutorialDataProvider reloaded;
    EXPECT_TRUE(reloaded.Model->HasShownGivenTutorial("Decoration"));
    EXPECT_FALSE(reloaded.Model->HasShownGivenTutorial("decoration"));
}

TEST_F(TutorialDataProviderTest, ClearingMakesEveryTutorialDueAgain) {
    TutorialDataProvider provider;
    provider.Model->ShownTutorialsAdd("a");
    provider.Model->ShownTutorialsAdd("b");
    provider.Model->ShownTutorialsClear();
    EXPECT_EQ(DecryptFile("tol"), R"({"_shownTutorials":[]})");
    // This second provider is a temporary that loads the file afresh, so the answer comes from
    // disk and not from the cleared model.
    EXPECT_FALSE(TutorialDataProvider().Model->HasShownGivenTutorial("a"));
}

}  // namespace
}  // namespace pev
