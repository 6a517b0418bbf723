// The battle pass's saved model "bps" and its definition "BattlePass".

#include "live_events/battle_pass/data/battle_pass_data_model.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/save/save_file_names.h"
#include "foundation/save/save_test_support.h"
#include "live_events/battle_pass/battle_pass_test_support.h"
#include "live_events/battle_pass/data/battle_pass_data_provider.h"
#include "live_events/battle_pass/data/battle_pass_initializer.h"
#include "startup/remote_data/service_data_storage.h"

namespace pev {
namespace {

// These tests go through the real provider and the file named by SaveFileNames::BattlePassData, so
// the setters' saving and the reload are covered together.
class BattlePassDataModelTest : public test::SaveFixture {};

TEST_F(BattlePassDataModelTest, ANewModelWritesNothingUntilItsFirstChange) {
    BattlePassDataProvider provider;
    auto& model = *provider.Model;
    EXPECT_EQ(model.PlayerStartingDate(), 0);
    EXPECT_EQ(model.KeyCount(), 0);
    EXPECT_EQ(model.TempKeyCount(), 0);
    EXPECT_EQ(model.ClaimedList(), nullptr);
    EXPECT_FALSE(Exists(SaveFileNames::BattlePassData));

    model.SetTempKeyCount(0);  // the same value still saves
    EXPECT_TRUE(Exists(SaveFileNames::BattlePassData));
    // Pins the saved JSON exactly: the key names, their order, and null for a claimed list that
    // was not set. Renaming a field in the model changes this text, and with it what a reload can
    // find.
    EXPECT_EQ(DecryptFile(SaveFileNames::BattlePassData),
              R"({"_playerStartingDate":0,"_seeFinishedPopup":false,"_isOwned":false,)"
              R"("_isBpBuyer":false,"_keyCount":0,"_tempKeyCount":0,"_bonusBankClaimed":false,)"
              R"("_claimedList":null})");
}

TEST_F(BattlePassDataModelTest, AStartedPassRoundTripsThroughItsFile) {
    {
        // The inner scope ends this provider before the flush and the reload, so the values
        // checked below come from a second model and not from this one.
        BattlePassDataProvider provider;
        auto& model = *provider.Model;
        model.SetPlayerStartingDate(1'700'000'000);
        model.SetIsBpBuyer(true);
        model.SetKeyCount(7);
        model.SetTempKeyCount(12);
        // The list goes in before SetClaimed because an entry must exist to be written: 31 entries
        // give indices 0 to 30, so 30 below is the last step.
        model.SetClaimedList(std::make_shared<std::vector<ClaimedStep>>(31));
        model.SetClaimed(3, {true, false});
        model.SetClaimed(30, {false, true});
    }
    Flush();
    BattlePassDataProvider reloaded;
    const auto& model = *reloaded.Model;
    EXPECT_EQ(model.PlayerStartingDate(), 1'700'000'000);
    EXPECT_TRUE(model.IsBpBuyer());
    EXPECT_FALSE(model.IsOwned());
    EXPECT_EQ(model.KeyCount(), 7);
    EXPECT_EQ(model.TempKeyCount(), 12);
    ASSERT_NE(model.ClaimedList(), nullptr);
    ASSERT_EQ(model.ClaimedList()->size(), 31u);
    EXPECT_EQ(*model.ClaimedAt(3), (ClaimedStep{true, false}));
    EXPECT_EQ(*model.ClaimedAt(30), (ClaimedStep{false, true}));
    // Reading one past the end gives nullptr, while writing there with SetClaimed throws, as the
    // next test shows.
    EXPECT_EQ(model.ClaimedAt(31), nullptr);
    EXPECT_NE(DecryptFile(SaveFileNames::BattlePassData).find(R"({"Item1":true,"Item2":false})"),
              std::string::npos);
}

TEST_F(BattlePassDataModelTest, ChangesReachListenersWithTheOldValuesAndASharedArray) {
    BattlePassDataModel model;
    model.SetClaimedList(std::make_shared<std::vector<ClaimedStep>>(31));
    int changes = 0;
    bool oldShowsNewEntry = false;
    // Starts at -1, so the 0 expected later can only have been written by the listener.
    std::int32_t oldKeys = -1;
    auto sub = model.OnChanged([&](BattlePassDataModel& updated, const BattlePassDataModel& old) {
        ++changes;
        oldKeys = old.KeyCount();
        // The null check comes first because ClaimedAt may give nullptr. Since the old copy
        // already holds the new entry, a listener cannot find a fresh claim by comparing old and
        // updated lists. The address check shows that `updated` is the live model and not another
        // copy.
        oldShowsNewEntry = old.ClaimedAt(2) && old.ClaimedAt(2)->Item1 && &updated == &model;
    });
    model.SetKeyCount(5);
    EXPECT_EQ(oldKeys, 0);
    model.SetClaimed(2, {true, false});
    EXPECT_TRUE(oldShowsNewEntry) << "the copy shares the array";
    // Index 31 is one past the last entry. The throw comes without a notification, so the count
    // stays at 2: SetKeyCount and SetClaimed(2). SetClaimedList ran before the subscription and is
    // not counted.
    EXPECT_THROW(model.SetClaimed(31, {true, true}), std::out_of_range);
    EXPECT_EQ(changes, 2);

    // Set takes all eight values, one change.
    BattlePassDataModel stored;
    // `stored` is a separate model, so its three setters do not reach the listener on `model`.
    stored.SetBonusBankClaimed(true);
    stored.SetIsOwned(true);
    stored.SetTempKeyCount(44);
    model.Set(stored);
    EXPECT_EQ(changes, 3);
    EXPECT_TRUE(model.BonusBankClaimed());
    EXPECT_TRUE(model.IsOwned());
    EXPECT_EQ(model.TempKeyCount(), 44);
    // Set replaces and does not merge: the 5 keys and the 31 entries give way to the 0 and the
    // null that `stored` still had.
    EXPECT_EQ(model.KeyCount(), 0);
    EXPECT_EQ(model.ClaimedList(), nullptr);

    // The banner's view of the same change.
    int ownership = 0;
    IBattlePassOwnership& view = model;
    auto viewSub =
        view.OnChanged([&](const IBattlePassOwnership& updated, const IBattlePassOwnership& old) {
            // Adds 1 only when ownership goes from false to true. The subscription starts after
            // Set left IsOwned true, so the change to false adds 0 and the change back adds 1.
            ownership += updated.IsOwned() && !old.IsOwned();
        });
    model.SetIsOwned(false);
    model.SetIsOwned(true);
    EXPECT_EQ(ownership, 1);
}

// Drives the initializer alone, without Create, so neither the store nor the controller is
// started. Each test chooses the cached file and when the remote fetch ends.
class BattlePassDefinitionTest : public test::BattlePassFixture {
  protected:
    // Starts the initialisation without waiting for it: the local definition can be read on
    // return, while the remote part waits for the test's EndFetch.
    std::shared_ptr<BattlePassInitializer> Start() {
        auto started = container->Instantiate<BattlePassInitializer>(PathData(
            BattlePassInitializer::kPersistentFileName, BattlePassInitializer::kRemoteConfigKey,
            BattlePassInitializer::kResourcesFilePath));
        (void)started->InitializeAsync();
        return started;
    }
};

TEST_F(BattlePassDefinitionTest, TheShippedDefinitionHoldsAFullPass) {
    auto shipped = Start();
    // No cached definition was written and the fetch ends with false, so what is read below is the
    // shipped default.
    remote->EndFetch(false);
    const auto& definition = *shipped->CurrentData();
    ASSERT_EQ(definition.Steps.size(), 31u);
    EXPECT_EQ(definition.Version(), 1);
    EXPECT_GT(definition.BonusBank, 0);
    EXPECT_EQ(definition.BonusBank % 50, 0);
    int chestRows = 0;
    for (const auto& step : definition.Steps) {
        EXPECT_GT(step.KeyCount, 0);
        EXPECT_FALSE(step.FreeReward.ConsumableItems.empty());
        EXPECT_FALSE(step.PaidReward.ConsumableItems.empty());
        // The comparison adds 1 for a step whose paid reward holds two or more items.
        chestRows += step.PaidReward.ConsumableItems.size() >= 2;
    }
    EXPECT_GE(chestRows, 2);
    EXPECT_FALSE(definition.BattlePassProductID.GetProductID().empty());
}

TEST_F(BattlePassDefinitionTest, ADefinitionWithoutThirtyOneStepsIsRefused) {
    // A cached one gives way to the shipped default.
    WriteDefinition(test::DefinitionText(test::MakeDefinition(7, 10, 1000, 30)));
    auto local = Start();
    // Checked with the fetch still open, so the step count of a cached definition is tested before
    // the remote one plays a part. Version 1 below, not 7, shows that the whole definition was
    // replaced and not just its steps.
    EXPECT_EQ(local->CurrentData()->Steps.size(), 31u);
    EXPECT_EQ(local->CurrentData()->Version(), 1);
    EXPECT_TRUE(log.ContainsExact(
        "BattlePassInitializer | The local battle pass definition has 30 steps, not 31; the "
        "shipped default is used."));

    // A remote one leaves the one in use, and the cache untouched.
    WriteDefinition(test::DefinitionText(test::MakeDefinition(3)));
    // Version 3 has the default 31 steps and is accepted from the cache; only the remote version
    // 9, with 32, breaks the rule.
    auto remoteRun = Start();
    remote->values[BattlePassInitializer::kRemoteConfigKey] =
        test::DefinitionText(test::MakeDefinition(9, 10, 1000, 32));
    remote->EndFetch(true);
    // A refused remote definition does not hold up the start: the initializer still finishes, with
    // the cached definition.
    EXPECT_TRUE(remoteRun->IsInitialized());
    EXPECT_EQ(remoteRun->CurrentData()->Version(), 3);
    EXPECT_TRUE(log.ContainsExact(
        "BattlePassInitializer | The remote battle pass definition (version 9) has 32 steps, not "
        "31; it is refused and the definition in use stays."));
    // The file must still hold version 3, since a refused definition written here would be read as
    // the local one at the next start.
    EXPECT_NE(File::ReadAllText(data.File(BattlePassInitializer::kPersistentFileName))
                  ->find(R"("_version":3)"),
              std::string::npos);
}

}  // namespace
}  // namespace pev
