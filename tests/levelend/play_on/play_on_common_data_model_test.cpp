/*
 * Checks how the free play-on flag and the fail counter are held, announced and saved. A provider
 * reads the encrypted save when it is created and hands out a model. A set on that model calls the
 * listeners with the model and a copy of its former values, and rewrites the file. Making a second
 * provider in the same test therefore stands for a restart of the game.
 */
#include "levelend/play_on/play_on_common_data_model.h"

#include <functional>

#include <gtest/gtest.h>

#include "foundation/save/save_test_support.h"
#include "levelend/play_on/play_on_common_data_provider.h"

namespace pev {
namespace {

class PlayOnCommonDataProviderTest : public test::SaveFixture {};

TEST_F(PlayOnCommonDataProviderTest, ANewPlayerHasTheFreePlayOnAheadAndNoFileUntilTheFirstChange) {
    PlayOnCommonDataProvider provider;
    EXPECT_FALSE(provider.Model->HasPlayerGetFreePlayOn());
    EXPECT_EQ(provider.Model->GameFailCount(), 1);
    EXPECT_FALSE(Exists("ponc"));
    EXPECT_EQ(Writes("PlayOnCommonDataHandler"), 0);

    // Sets the counter to the 1 it already has: the first set creates the file even though no
    // value changes.
    provider.Model->SetGameFailCount(1);
    EXPECT_EQ(DecryptFile("ponc"), R"({"_hasPlayerGetFreePlayOn":false,"_gameFailCount":1})");
}

// The steps run on one model, so the old values of a step are the new values of the step before.
// Repeated values are included because they too must raise and save.
TEST_F(PlayOnCommonDataProviderTest, EverySetRaisesTheOldCopyAndRewritesTheFileEvenWhenUnchanged) {
    PlayOnCommonDataProvider provider;
    auto& model = *provider.Model;
    struct Step {
        const char* name;
        std::function<void()> set;
        bool oldFree, newFree;
        int oldCount, newCount;
    };
    const Step steps[] = {
        {"free play-on taken", [&] { model.SetHasPlayerGetFreePlayOn(true); }, false, true, 1, 1},
        {"same flag again", [&] { model.SetHasPlayerGetFreePlayOn(true); }, true, true, 1, 1},
        {"a win resets the counter", [&] { model.SetGameFailCount(0); }, true, true, 1, 0},
        {"same counter again", [&] { model.SetGameFailCount(0); }, true, true, 0, 0},
        {"two losses", [&] { model.SetGameFailCount(2); }, true, true, 0, 2},
    };
    int writes = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        int raised = 0;
        // Subscribed anew in each round and dropped at its end, so a listener checks only its own
        // step.
        auto sub =
            model.OnChanged([&](PlayOnCommonDataModel& now, const PlayOnCommonDataModel& old) {
                ++raised;
                // The first argument is the live model and the second a separate object; were they
                // the same, the old values would already be overwritten.
                EXPECT_EQ(&now, &model);
                EXPECT_NE(&old, &model);
                EXPECT_EQ(old.HasPlayerGetFreePlayOn(), step.oldFree);
                EXPECT_EQ(old.GameFailCount(), step.oldCount);
                EXPECT_EQ(now.HasPlayerGetFreePlayOn(), step.newFree);
                EXPECT_EQ(now.GameFailCount(), step.newCount);
            });
        step.set();
        EXPECT_EQ(raised, 1);
        EXPECT_EQ(Writes("PlayOnCommonDataHandler"), ++writes);
    }

    PlayOnCommonDataProvider reloaded;
    EXPECT_TRUE(reloaded.Model->HasPlayerGetFreePlayOn());
    EXPECT_EQ(reloaded.Model->GameFailCount(), 2);
    // The first provider found no file, so the only read counted is that of the reload.
    EXPECT_EQ(Reads("PlayOnCommonDataHandler"), 1);
}

// A negative counter comes back as saved, with no limit applied.
TEST_F(PlayOnCommonDataProviderTest, TheSavedKeysAreReadBackAndABadFileStartsFromTheDefaults) {
    WriteEncrypted("ponc", R"({"_hasPlayerGetFreePlayOn":true,"_gameFailCount":-3})");
    {
        PlayOnCommonDataProvider provider;
        EXPECT_TRUE(provider.Model->HasPlayerGetFreePlayOn());
        EXPECT_EQ(provider.Model->GameFailCount(), -3);
    }
    // The JSON breaks off after the key, so it cannot be parsed: both values fall back to the
    // defaults and the unreadable file is kept under a .bad name.
    WriteEncrypted("ponc", R"({"_gameFailCount":)");
    PlayOnCommonDataProvider provider;
    EXPECT_FALSE(provider.Model->HasPlayerGetFreePlayOn());
    EXPECT_EQ(provider.Model->GameFailCount(), 1);
    EXPECT_TRUE(File::Exists(PathOf("ponc") + ".bad"));
}

// Only the set on the model counts, so raised stays at 1; the copy's later 9 reaches neither the
// listener nor the model.
TEST(PlayOnCommonDataModelTest, ACopyHoldsTheValuesButNotTheListeners) {
    PlayOnCommonDataModel model;
    int raised = 0;
    auto sub =
        model.OnChanged([&](PlayOnCommonDataModel&, const PlayOnCommonDataModel&) { ++raised; });
    model.SetGameFailCount(4);
    PlayOnCommonDataModel copy = model.Copy();
    copy.SetGameFailCount(9);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(model.GameFailCount(), 4);
    EXPECT_EQ(copy.GameFailCount(), 9);
}

}  // namespace
}  // namespace pev
