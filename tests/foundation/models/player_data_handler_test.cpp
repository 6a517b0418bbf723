/*
 * Covers loading, upgrading, mending and saving of the player's balances. At start-up the provider
 * reads the player file, brings the items in line with the installed catalogue when its version is
 * higher, and repairs entries the economy cannot use. Afterwards its handler writes on changes of
 * the model and of its item list, but not on changes of a single item. Most tests set the
 * catalogue or the stored file first, build the provider, and then count writes or compare the
 * decrypted text.
 */
#include "foundation/models/player_data_handler.h"

#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "foundation/models/player_data_provider.h"
#include "foundation/player_data/transaction.h"
#include "foundation/save/save_test_support.h"

namespace pev {
namespace {

using engine::LogType;

// Takes the cap before the unlimited flag, while the model's own fields have them the other way
// round, so the two are swapped when passed on. The default cap of -1 sets no limit.
ConsumableItemModel Entry(std::string name, std::int64_t start, std::int64_t cap = -1,
                          bool unlimited = false) {
    return ConsumableItemModel{std::move(name), start, unlimited, cap};
}

// The order matters to the tests: the file text lists the items in it, and the upgrade test
// reaches Energy by index 1.
ConsumableItemNamesModel Catalogue(int version) {
    return ConsumableItemNamesModel{version,
                                    {Entry("VirtualCurrency", 100), Entry("Energy", 5, 5),
                                     Entry("UnlimitedEnergy", 0, -1, true)}};
}

class PlayerDataHandlerTest : public test::SaveFixture {
  protected:
    int PlayerWrites() const { return Writes("PlayerDataHandler"); }
    int VersionLogs() const { return CountExact(PlayerDataHandler::kVersionChangedLog); }

    // A member, so it is in place before a test body builds its first provider; the provider looks
    // at the catalogue while it is being constructed.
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
    // Both writes come from building the provider, since the test has not changed anything itself.
    EXPECT_EQ(PlayerWrites(), 2);
    EXPECT_EQ(
        DecryptFile("pyr"),
        R"({"_consumableData":{"ConsumableItems":[)"
        R"({"_name":"VirtualCurrency","_amount":100,"_isUnlimited":false,"_lastConsumeTime":0,"_maxCount":-1},)"
        R"({"_name":"Energy","_amount":5,"_isUnlimited":false,"_lastConsumeTime":0,"_maxCount":5},)"
        R"({"_name":"UnlimitedEnergy","_amount":0,"_isUnlimited":true,"_lastConsumeTime":0,"_maxCount":-1}]},)"
        R"("_itemVersion":3,"_paidWin":{"_level":0,"_grants":[]}})");
}

TEST_F(PlayerDataHandlerTest, ACatalogueAtVersionZeroWritesNothingForANewPlayer) {
    // A new player's version is 0 as well, so there is no version step to record. The items are
    // still filled in, but only in memory.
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
        // Neither catalogue knows this item, so finding it later with its 8 shows that an upgrade
        // merges into the stored list and does not rebuild it.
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
    // Stored amounts win over the catalogue's starting values: the coins stay at 37, not 100, and
    // Energy stays at 2. The cap is what the catalogue overrules, from 5 to 7.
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
    // Clearing the log also restarts the write count, which would otherwise include the two writes
    // of start-up.
    log.Clear();
    auto& balances = provider.Model->ConsumableData();

    // Two items change, coins from 100 to 105 and Energy from 5 to 4, but the list raises one
    // event for the whole operation.
    balances.Add(
        pev::ConsumableData{ConsumableItem("VirtualCurrency", 5), ConsumableItem("Energy", -1)});
    EXPECT_EQ(PlayerWrites(), 1);

    // 105 - 45 leaves 60 coins and 4 - 1 leaves 3 Energy, committed together as one write.
    EXPECT_TRUE(Transaction<pev::ConsumableData>(balances).RemoveThenCommit(
        pev::ConsumableData{ConsumableItem("VirtualCurrency", 45), ConsumableItem("Energy", 1)}));
    EXPECT_EQ(PlayerWrites(), 2);
    // 1000 is more than the 60 coins left, so the removal is refused and must not cost a write.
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
    // The new balances are a different list from the one followed since start-up. The handler has
    // to follow the new one too, or the Add below would change memory and never reach the file.
    provider.Model->SetConsumableData(pev::ConsumableData{ConsumableItem("VirtualCurrency", 1)});
    log.Clear();
    provider.Model->ConsumableData().Add(pev::ConsumableData{ConsumableItem("VirtualCurrency", 2)});
    EXPECT_EQ(PlayerWrites(), 1);
    EXPECT_NE(DecryptFile("pyr").find(R"("_amount":3)"), std::string::npos);
}

TEST_F(PlayerDataHandlerTest, AStoredBalanceSheetIsReadAndFollowed) {
    // Version 9 is above the catalogue's 3, so no upgrade runs and the sheet keeps its single
    // item. The text also has no "_paidWin" key, which must not stop it from loading.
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

// Doubled braces come out as single ones in fmt. The cap is fixed at -1, so this describes
// uncapped items only.
std::string ItemJson(const std::string& name, std::int64_t amount) {
    return fmt::format(R"({{"_name":"{}","_amount":{},"_isUnlimited":false,)"
                       R"("_lastConsumeTime":0,"_maxCount":-1}})",
                       name, amount);
}

// Builds both the stored input and the expected output. The version equals the fixture's catalogue
// version, so no upgrade adds items or caps and the two texts can be compared exactly.
std::string BalancesJson(const std::vector<std::pair<std::string, std::int64_t>>& items) {
    std::string list;
    for (const auto& [name, amount] : items) {
        if (!list.empty()) list += ",";
        list += ItemJson(name, amount);
    }
    return R"({"_consumableData":{"ConsumableItems":[)" + list +
           R"(]},"_itemVersion":3,"_paidWin":{"_level":0,"_grants":[]}})";
}

// A balance sheet that the economy could not work with is mended at load, with a warning
// naming what changed: after it, a win's grant commits and adds to the real balance.
TEST_F(PlayerDataHandlerTest, RepeatedOrNegativeEntriesAreMendedAtLoadSoGrantsStillCommit) {
    using Items = std::vector<std::pair<std::string, std::int64_t>>;
    const struct {
        const char* name;
        Items stored;
        // The coin entry has to come first, because the comparison at the end puts the granted
        // total into index 0.
        Items loaded;  // after the mend, in order
        // One text for one expected warning, not for one entry: the two repeats dropped in the
        // third case share a single warning.
        std::vector<std::string> warned;
        // The first entry of a name wins and later ones are not added to it: 4242 and a repeat of
        // 7 load as 4242, and the grant of 1 makes 4243. Likewise 5, -9 and 2 load as 5 and end at
        // 6.
        std::int64_t coinsAfterGrant;
    } cases[] = {
        {"a negative booster",
         {{"VirtualCurrency", 40}, {"GPBooster1", -1}},
         {{"VirtualCurrency", 40}, {"GPBooster1", 0}},
         {"\"GPBooster1\" is -1"},
         41},
        {"a second coin entry",
         {{"VirtualCurrency", 4242}, {"Energy", 3}, {"VirtualCurrency", 7}},
         {{"VirtualCurrency", 4242}, {"Energy", 3}},
         {"\"VirtualCurrency\" 7"},
         4243},
        {"a negative repeat is dropped, not clamped",
         {{"VirtualCurrency", 5}, {"VirtualCurrency", -9}, {"VirtualCurrency", 2}},
         {{"VirtualCurrency", 5}},
         {"\"VirtualCurrency\" -9, \"VirtualCurrency\" 2"},
         6},
        {"a sound sheet",
         {{"VirtualCurrency", 9}, {"Energy", 0}},
         {{"VirtualCurrency", 9}, {"Energy", 0}},
         {},
         10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the file the previous case left behind, since all cases share one fixture and
        // one folder.
        WriteEncrypted("pyr", BalancesJson(c.stored));
        log.Clear();
        {
            PlayerDataProvider provider("pyr");
            auto& balances = provider.Model->ConsumableData();
            Items loaded;
            for (const auto& item : balances.ConsumableItems) {
                loaded.emplace_back(item->Name(), item->Amount());
            }
            EXPECT_EQ(loaded, c.loaded);
            EXPECT_EQ(log.Count(LogType::Warning), static_cast<int>(c.warned.size()))
                << ::testing::PrintToString(log.Messages());
            for (const auto& text : c.warned) EXPECT_TRUE(log.Contains(text)) << text;

            // A grant of a single coin touches only one entry, yet it must commit even where
            // another entry was stored as broken.
            EXPECT_TRUE(Transaction<pev::ConsumableData>(balances).AddThenCommit(
                pev::ConsumableData{ConsumableItem("VirtualCurrency", 1)}));
            EXPECT_EQ(balances.Item("VirtualCurrency")->Amount(), c.coinsAfterGrant);
        }
        // The mended sheet is what the grant wrote.
        EXPECT_EQ(DecryptFile("pyr"), [&] {
            Items written = c.loaded;
            written[0].second = c.coinsAfterGrant;
            return BalancesJson(written);
        }());
    }
}

TEST_F(PlayerDataHandlerTest, TheDisplayCopyProviderHoldsAnEmptyMemoryOnlyModel) {
    // Without a file name the provider creates no handler, so a setter that would cost a write on
    // the saved model leaves neither a log entry nor a file here.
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
