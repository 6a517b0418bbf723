/*
 * Checks how the crown model and its provider turn changes into a saved file. Building a provider
 * reads "cwd" if it exists, and from then on a change on its model makes CrownDataHandler write
 * the whole model again. The tests therefore change a model, decrypt the file, and build a second
 * provider to see what a restart would load.
 */
#include "foundation/models/crown_data_model.h"

#include <gtest/gtest.h>

#include "foundation/models/crown_data_provider.h"
#include "foundation/save/save_test_support.h"
#include "platform/base/file_system.h"

namespace pev {
namespace {

class CrownDataProviderTest : public test::SaveFixture {};

TEST_F(CrownDataProviderTest, ANewPlayerIsAtStageZeroAndEveryChangeIsWrittenAndReadBack) {
    CrownDataProvider provider;
    EXPECT_EQ(provider.Model->GetStage(), 0);
    EXPECT_EQ(provider.Model->GetChange(), 0);
    EXPECT_FALSE(provider.Model->TutorialShown());
    EXPECT_FALSE(Exists("cwd"));

    int raised = 0;
    auto sub = provider.Model->OnChanged([&](CrownDataModel& now, const CrownDataModel& old) {
        ++raised;
        EXPECT_EQ(old.GetStage(), 0);
        EXPECT_EQ(now.GetStage(), 2);
    });
    provider.Model->UpdateModel(2, 2);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(DecryptFile("cwd"), R"({"Stage":2,"Change":2,"_tutorialShown":false})");
    // The listener expects stage 0 before and stage 2 after, which holds for the first update
    // alone, so it is dropped before the next ones.
    sub = {};

    // Setting a value to itself still rewrites the file.
    provider.Model->UpdateModel(2, 0);
    provider.Model->SetTutorialShown(true);
    EXPECT_EQ(Writes("CrownDataHandler"), 3);

    CrownDataProvider reloaded;
    EXPECT_EQ(reloaded.Model->GetStage(), 2);
    EXPECT_EQ(reloaded.Model->GetChange(), 0);
    EXPECT_TRUE(reloaded.Model->TutorialShown());
    // The first provider found no file, so the single read belongs to the second one.
    EXPECT_EQ(Reads("CrownDataHandler"), 1);
}

TEST_F(CrownDataProviderTest, AnUnreadableFileIsKeptAsideAndTheStreakStartsAgain) {
    WriteEncrypted("cwd", R"({"Stage":"three")");
    CrownDataProvider provider;
    EXPECT_EQ(provider.Model->GetStage(), 0);
    EXPECT_TRUE(log.Contains("CrownDataHandler | The save file"));
    EXPECT_TRUE(File::Exists(PathOf("cwd") + ".bad"));

    provider.Model->UpdateModel(1, 1);
    EXPECT_EQ(DecryptFile("cwd"), R"({"Stage":1,"Change":1,"_tutorialShown":false})");
}

TEST(CrownDataModelTest, ACopyHoldsTheValuesButNotTheListeners) {
    CrownDataModel model;
    int raised = 0;
    auto sub = model.OnChanged([&](CrownDataModel&, const CrownDataModel&) { ++raised; });
    model.UpdateModel(3, 1);
    model.SetTutorialShown(true);
    CrownDataModel copy = model.Copy();
    copy.UpdateModel(0, -3);
    // The model's own two changes make 2; the copy's update would have made it 3 if listeners were
    // copied along.
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(model.GetStage(), 3);
    EXPECT_EQ(copy.GetStage(), 0);
    EXPECT_TRUE(copy.TutorialShown());
}

}  // namespace
}  // namespace pev
