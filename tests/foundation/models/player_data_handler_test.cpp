#include "foundation/models/player_data_handler.h"

#include <string>

#include <gtest/gtest.h>

#include "foundation/models/player_data_provider.h"
#include "foundation/player_data/transaction.h"
#include "foundation/save/save_test_support.h"

namespace pev {
namespace {

using engine::LogType;

ConsumableItemModel Entry(std::string name, std::int64_t start, std::int64_t cap = -1,
                          bool unlimited = false) {
    return ConsumableItemModel{std::move(name), start, unlimited, cap};
}

ConsumableItemNamesModel Catalogue(int version) {
    return ConsumableItemNamesModel{version,
                                    {Entry("VirtualCurrency", 100), Entry("Energy", 5, 5),
                                     Entry("UnlimitedEnergy", 0, -1, true)}};
}

class PlayerDataHandlerTest : public test::SaveFixture {
  protected:
    int PlayerWrites() const { return Writes("PlayerDataHandler"); }
    int VersionLogs() const { return CountExact(PlayerDataHandler::kVersionChangedLog); }

    test::CatalogueScope catalogue{Catalogue(3)};
};

TEST_F(PlayerDataHandlerTest, ANewPlayerGetsTheCatalogueAndItsFileDuringStartUp) {
    PlayerDataProvider provider("pyr");
    const PlayerData& model = *provider.Model;

    ASSERT_EQ(model.ConsumableData().ConsumableItems.size(), 3u);
    const auto energy = model.ConsumableData().Item("Energy");
    EXPECT_EQ(energy->Amount(), 5);
    EXPECT_EQ(energy->MaxCount(), 5);
    EXPECT_TRUE(model.ConsumableData().Item("UnlimitedEnergy")->IsUnlimited());
    EXPECT_EQ(model.ItemVersion(), 3);
    EXPECT_EQ(VersionLogs(), 1);
    EXPECT_EQ(PlayerWrites(), 2);
    EXPECT_EQ(
        DecryptFile("pyr"),
        R"({"_consumableData":{"ConsumableItems":[)"
        R"({"_name":"VirtualCurrency","_amount":100,"_isUnlimited":false,"_lastConsumeTime":0,"_maxCount":-1},)"
        R"({"_name":"Energy","_amount":5,"_isUnlimited":false,"_lastConsumeTime":0,"_maxCount":5},)"
        R"({"_name":"UnlimitedEnergy","_amount":0,"_isUnlimited":true,"_lastConsumeTime":0,"_maxCount":-1}]},)"
        R"("_itemVersion":3})");
}

TEST_F(PlayerDataHandlerTest, ACatalogueAtVersionZeroWritesNothingForANewPlayer) {
    catalogue.Set(Catalogue(0));
    PlayerDataProvider provider("pyr");
    EXPECT_EQ(provider.Model->ConsumableData().ConsumableItems.size(), 3u);
    EXPECT_FALSE(Exists("pyr"));
    EXPECT_EQ(VersionLogs(), 0);
}

TEST_F(PlayerDataHandlerTest, ARaisedCatalogueVersionUpgradesTheStoredPlayer) {
    {
        PlayerDataProvider first("pyr");
        first.Model->ConsumableData().Item("VirtualCurrency")->SetAmount(37);
        first.Model->ConsumableData().Item("Energy")->SetAmount(2);
        first.Model->ConsumableData().Item("Energy")->SetLastConsumeTime(1234);
        first.Model->ConsumableData().ConsumableItems.push_back(
            std::make_shared<ConsumableItem>("Retired", 8));
        first.Model->SetItemVersion(3);  // writes all of the above
    }
    auto upgraded = Catalogue(4);
    upgraded.ConsumableItems[1].MaxCount = 7;                    // a cap changed
    upgraded.ConsumableItems.push_back(Entry("GPBooster1", 2));  // a new item
    catalogue.Set(upgraded);
    log.Clear();

    PlayerDataProvider provider("pyr");
    const auto& items = provider.Model->ConsumableData();
    EXPECT_EQ(provider.Model->ItemVersion(), 4);
    EXPECT_EQ(items.Item("VirtualCurrency")->Amount(), 37);
    EXPECT_EQ(items.Item("Energy")->Amount(), 2);
    EXPECT_EQ(items.Item("Energy")->MaxCount(), 7);
    EXPECT_EQ(items.Item("Energy")->LastConsumeTime(), 1234);
    EXPECT_EQ(items.Item("GPBooster1")->Amount(), 2);
    EXPECT_EQ(items.Item("Retired")->Amount(), 8);
    EXPECT_EQ(VersionLogs(), 1);
    EXPECT_EQ(PlayerWrites(), 2);

    log.Clear();
    PlayerDataProvider reloaded("pyr");
    EXPECT_EQ(reloaded.Model->ConsumableData().Item("Energy")->MaxCount(), 7);
    EXPECT_EQ(reloaded.Model->ConsumableData().Item("GPBooster1")->Amount(), 2);
    EXPECT_EQ(VersionLogs(), 0);  // a lower or equal catalogue version changes nothing
    EXPECT_EQ(PlayerWrites(), 0);
}

TEST_F(PlayerDataHandlerTest, AListOperationOrATransactionCostsExactlyOneWrite) {
    PlayerDataProvider provider("pyr");
    log.Clear();
    auto& balances = provider.Model->ConsumableData();

    balances.Add(
        pev::ConsumableData{ConsumableItem("VirtualCurrency", 5), ConsumableItem("Energy", -1)});
    EXPECT_EQ(PlayerWrites(), 1);

    EXPECT_TRUE(Transaction<pev::ConsumableData>(balances).RemoveThenCommit(
        pev::ConsumableData{ConsumableItem("VirtualCurrency", 45), ConsumableItem("Energy", 1)}));
    EXPECT_EQ(PlayerWrites(), 2);
    EXPECT_FALSE(Transaction<pev::ConsumableData>(balances).RemoveThenCommit(
        pev::ConsumableData{ConsumableItem("VirtualCurrency", 1000)}));
    EXPECT_EQ(PlayerWrites(), 2);

    // An item event alone is not followed; the next list event writes it along.
    balances.Item("Energy")->Add(1);
    EXPECT_EQ(PlayerWrites(), 2);
    EXPECT_NE(DecryptFile("pyr").find(R"("_name":"VirtualCurrency","_amount":60)"),
              std::string::npos);
}

TEST_F(PlayerDataHandlerTest, BalancesKeepBeingWrittenAfterTheListIsReplaced) {
    PlayerDataProvider provider("pyr");
    provider.Model->SetConsumableData(pev::ConsumableData{ConsumableItem("VirtualCurrency", 1)});
    log.Clear();
    provider.Model->ConsumableData().Add(pev::ConsumableData{ConsumableItem("VirtualCurrency", 2)});
    EXPECT_EQ(PlayerWrites(), 1);
    EXPECT_NE(DecryptFile("pyr").find(R"("_amount":3)"), std::string::npos);
}

TEST_F(PlayerDataHandlerTest, AStoredBalanceSheetIsReadAndFollowed) {
    WriteEncrypted("pyr", R"({"_consumableData":{"ConsumableItems":[)"
                          R"({"_name":"VirtualCurrency","_amount":12,"_isUnlimited":false,)"
                          R"("_lastConsumeTime":0,"_maxCount":-1}]},"_itemVersion":9})");
    PlayerDataProvider provider("pyr");
    EXPECT_EQ(Reads("PlayerDataHandler"), 1);
    EXPECT_EQ(provider.Model->ItemVersion(), 9);
    EXPECT_EQ(provider.Model->ConsumableData().ConsumableItems.size(), 1u);
    log.Clear();
    provider.Model->ConsumableData().Set(pev::ConsumableData{ConsumableItem("VirtualCurrency", 4)});
    EXPECT_EQ(PlayerWrites(), 1);
}

TEST_F(PlayerDataHandlerTest, TheDisplayCopyProviderHoldsAnEmptyMemoryOnlyModel) {
    PlayerDataProvider display;
    ASSERT_NE(display.Model, nullptr);
    EXPECT_EQ(display.GetDataHandler(), nullptr);
    EXPECT_TRUE(display.Model->ConsumableData().ConsumableItems.empty());
    display.Model->SetItemVersion(3);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_TRUE(Directory::GetFiles(SaveFile::FolderPath()).empty());
}

}  // namespace
}  // namespace pev
