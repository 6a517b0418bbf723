/*
 * Checks how the consumable catalogue is read from a JSON resource, cached and replaced. The cache
 * and the assets directory are shared by the whole process, so most tests hold a CatalogueFolder,
 * which redirects the directory and clears the cache on entry and exit. Reading is tolerant at
 * field level, where a bad value costs a warning and keeps its default, but a missing file or one
 * without a JSON object gives an empty catalogue and an error.
 */
#include "foundation/player_data/consumable_item_names.h"

#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "foundation/player_data/consumable_names.h"
#include "platform/base/file_system.h"
#include "platform/engine/resources.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

using engine::LogType;

// Points the resources at a folder of the test's own while alive and starts every test with
// nothing cached.
class CatalogueFolder {
  public:
    // Remembers the current directory before replacing it, so that the destructor can put it back.
    CatalogueFolder() : previous_(engine::Resources::AssetsDirectory()) {
        engine::Resources::SetAssetsDirectory(folder_.Path());
        ConsumableItemNames::ResetCache();
    }
    // The body runs before the members are destroyed, so the resources stop pointing at folder_
    // while it still exists. The reset keeps this test's catalogue from reaching the next one.
    ~CatalogueFolder() {
        engine::Resources::SetAssetsDirectory(previous_);
        ConsumableItemNames::ResetCache();
    }
    // ASSERT_TRUE needs a function returning void, and on failure it leaves only Write; the
    // calling test carries on.
    void Write(const std::string& text) const {
        ASSERT_TRUE(File::WriteAllText(folder_.File("ConsumableNames.json"), text));
    }
    void Delete() const { File::Delete(folder_.File("ConsumableNames.json")); }

  private:
    test::TempFolder folder_;
    std::string previous_;
};

int ReadFailures(const test::LogCapture& logs) {
    int count = 0;
    for (const auto& entry : logs.Entries()) {
        // rfind with position 0 can match only at the start, so this counts errors that begin with
        // the fixed text, whatever follows it.
        if (entry.type == LogType::Error &&
            entry.message.rfind(ConsumableItemNames::kReadFailedLog, 0) == 0) {
            ++count;
        }
    }
    return count;
}

// The result points into the given vector, so it is valid only while that vector lives unchanged;
// null means no such name.
const ConsumableItemModel* Find(const std::vector<ConsumableItemModel>& items, const char* name) {
    auto it = std::find_if(items.begin(), items.end(),
                           [&](const ConsumableItemModel& m) { return m.Name == name; });
    return it == items.end() ? nullptr : &*it;
}

TEST(ConsumableItemNamesTest, ShippedCatalogueHoldsEveryNamedConsumable) {
    // No CatalogueFolder here: this test reads the resource from the directory already set. The
    // reset forces a real read instead of returning a cached model.
    ConsumableItemNames::ResetCache();
    test::LogCapture logs;
    const ConsumableItemNamesModel model = ConsumableItemNames::Model();
    EXPECT_EQ(ReadFailures(logs), 0);
    EXPECT_GE(model.Version, 1);

    // Timed items must be flagged unlimited and carry no cap, since their amount is an end time
    // and not a count.
    const char* timed[] = {ConsumableNames::UnlimitedEnergy, ConsumableNames::MPPowerUpUnlimited1,
                           ConsumableNames::MPPowerUpUnlimited2,
                           ConsumableNames::MPPowerUpUnlimited3};
    const char* counted[] = {ConsumableNames::VirtualCurrency, ConsumableNames::Energy,
                             ConsumableNames::MetaCurrency,    ConsumableNames::CollectablePoint1,
                             ConsumableNames::GPBooster1,      ConsumableNames::GPBooster2,
                             ConsumableNames::GPBooster3,      ConsumableNames::GPBooster4,
                             ConsumableNames::MPPowerUp1,      ConsumableNames::MPPowerUp2,
                             ConsumableNames::MPPowerUp3,      ConsumableNames::EnergyBank,
                             ConsumableNames::RemoveAds};
    for (const char* name : timed) {
        const ConsumableItemModel* entry = Find(model.ConsumableItems, name);
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_TRUE(entry->IsUnlimited) << name;
        EXPECT_EQ(entry->MaxCount, -1) << name;
    }
    for (const char* name : counted) {
        const ConsumableItemModel* entry = Find(model.ConsumableItems, name);
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_FALSE(entry->IsUnlimited) << name;
        EXPECT_GE(entry->StartAmount, 0) << name;
        // -1 means no cap. Otherwise a new player may start full, such as 5 of 5, but not above
        // the cap.
        EXPECT_TRUE(entry->MaxCount == -1 || entry->StartAmount <= entry->MaxCount) << name;
    }
    // Cannot be null here, because the loop above has already asserted that Energy exists.
    const ConsumableItemModel* lives = Find(model.ConsumableItems, ConsumableNames::Energy);
    EXPECT_GT(lives->MaxCount, 0) << "lives need their cap";

    std::set<std::string> unique;
    for (const auto& entry : model.ConsumableItems) {
        EXPECT_TRUE(unique.insert(entry.Name).second) << "twice: " << entry.Name;
    }
    // With duplicates ruled out, the size must be 4 + 13 = 17, so an entry in neither array fails
    // too. A new consumable in the catalogue has to be added to one of them.
    EXPECT_EQ(unique.size(), std::size(timed) + std::size(counted));
    ConsumableItemNames::ResetCache();
}

TEST(ConsumableItemNamesTest, ReadsTheFieldsAndKeepsDefaultsForMissingOnes) {
    CatalogueFolder folder;
    // Covers an unknown key, which is ignored, an entry with some fields left out, and an empty
    // object, which still becomes an item with defaults.
    folder.Write(R"({"Version": 4, "Unknown": true, "ConsumableItems": [
        {"Name": "Energy", "StartAmount": 5, "IsUnlimited": false, "MaxCount": 5},
        {"Name": "UnlimitedEnergy", "IsUnlimited": true},
        {}
    ]})");
    const ConsumableItemNamesModel model = ConsumableItemNames::ReadFile("ConsumableNames");
    EXPECT_EQ(model.Version, 4);
    ASSERT_EQ(model.ConsumableItems.size(), 3u);
    EXPECT_EQ(model.ConsumableItems[0].Name, "Energy");
    EXPECT_EQ(model.ConsumableItems[0].StartAmount, 5);
    EXPECT_EQ(model.ConsumableItems[0].MaxCount, 5);
    EXPECT_EQ(model.ConsumableItems[1].StartAmount, 0);
    EXPECT_TRUE(model.ConsumableItems[1].IsUnlimited);
    EXPECT_EQ(model.ConsumableItems[1].MaxCount, -1);
    EXPECT_EQ(model.ConsumableItems[2].Name, "");
}

TEST(ConsumableItemNamesTest, AnUnreadableResourceGivesAnEmptyCatalogueAndTheErrorLine) {
    // The array, the string and null are well-formed JSON, but the root has to be an object, so
    // they fail in the same way as broken text.
    const char* cases[] = {"", "{not json", "[1, 2]", "\"ConsumableItems\"", "null"};
    for (const char* text : cases) {
        CatalogueFolder folder;
        folder.Write(text);
        test::LogCapture logs;
        const ConsumableItemNamesModel model = ConsumableItemNames::ReadFile("ConsumableNames");
        EXPECT_EQ(model.Version, 0) << text;
        EXPECT_TRUE(model.ConsumableItems.empty()) << text;
        EXPECT_EQ(ReadFailures(logs), 1) << text;
    }
}

TEST(ConsumableItemNamesTest, AFieldOfTheWrongKindKeepsItsDefaultWithAWarning) {
    struct Case {
        const char* text;
        int version;
        std::int64_t startAmount;
        bool isUnlimited;
        std::int64_t maxCount;
    };
    // Each text has exactly one bad field. Values are not converted: "5" is no number, 1 is not
    // true, 5.5 is not cut to 5, and 99999999999 does not fit a 32-bit version. The other fields
    // are still read, as the StartAmount of 5 in the first case shows.
    const Case cases[] = {
        {R"({"Version": "four", "ConsumableItems": [{"Name": "Energy", "StartAmount": 5}]})", 0, 5,
         false, -1},
        {R"({"Version": 99999999999, "ConsumableItems": [{"Name": "Energy"}]})", 0, 0, false, -1},
        {R"({"Version": 2, "ConsumableItems": [{"Name": "Energy", "StartAmount": "5"}]})", 2, 0,
         false, -1},
        {R"({"Version": 2, "ConsumableItems": [{"Name": "Energy", "IsUnlimited": 1}]})", 2, 0,
         false, -1},
        {R"({"Version": 2, "ConsumableItems": [{"Name": "Energy", "MaxCount": 5.5}]})", 2, 0, false,
         -1},
    };
    for (const auto& c : cases) {
        CatalogueFolder folder;
        folder.Write(c.text);
        test::LogCapture logs;
        const ConsumableItemNamesModel model = ConsumableItemNames::ReadFile("ConsumableNames");
        EXPECT_EQ(ReadFailures(logs), 0) << c.text;
        // One bad field gives one warning and no read error, so a slip in one entry does not cost
        // the whole catalogue.
        EXPECT_EQ(logs.Count(LogType::Warning), 1) << c.text;
        EXPECT_TRUE(logs.Contains("ConsumableItemNames | ConsumableNames: ")) << c.text;
        EXPECT_EQ(model.Version, c.version) << c.text;
        ASSERT_EQ(model.ConsumableItems.size(), 1u) << c.text;
        EXPECT_EQ(model.ConsumableItems[0].Name, "Energy") << c.text;
        EXPECT_EQ(model.ConsumableItems[0].StartAmount, c.startAmount) << c.text;
        EXPECT_EQ(model.ConsumableItems[0].IsUnlimited, c.isUnlimited) << c.text;
        EXPECT_EQ(model.ConsumableItems[0].MaxCount, c.maxCount) << c.text;
    }
}

TEST(ConsumableItemNamesTest, AMissingResourceIsLoggedWithTheFailureAppended) {
    // Nothing is written, so the file does not exist in the redirected directory.
    CatalogueFolder folder;
    test::LogCapture logs;
    const ConsumableItemNamesModel model = ConsumableItemNames::ReadFile("ConsumableNames");
    EXPECT_TRUE(model.ConsumableItems.empty());
    ASSERT_EQ(ReadFailures(logs), 1);
    // Takes the first entry, so the read error must be logged before anything else.
    const std::string& line = logs.Entries()[0].message;
    // A line longer than the fixed text shows that the cause was appended, and it must name the
    // resource.
    EXPECT_GT(line.size(), std::string(ConsumableItemNames::kReadFailedLog).size());
    EXPECT_NE(line.find("ConsumableNames"), std::string::npos);
}

TEST(ConsumableItemNamesTest, AllItemsReadsAgainAfterAFailureUntilItSucceeds) {
    CatalogueFolder folder;
    test::LogCapture logs;
    // A failed read is not cached, so each of the two calls tries again and logs its own error.
    EXPECT_TRUE(ConsumableItemNames::AllItems().empty());
    EXPECT_TRUE(ConsumableItemNames::AllItems().empty());
    EXPECT_EQ(ReadFailures(logs), 2);

    folder.Write(R"({"Version": 2, "ConsumableItems": [{"Name": "Energy", "StartAmount": 5}]})");
    const auto items = ConsumableItemNames::AllItems();
    ASSERT_EQ(items.size(), 1u);
    // The file exists now, so the next call succeeds without a reset in between.
    EXPECT_EQ(items[0].Name, "Energy");
    EXPECT_EQ(ConsumableItemNames::Model().Version, 2);

    // Once read, the catalogue stays for the run.
    folder.Delete();
    // The file is gone, so these items can come only from the cache; the error count staying at 2
    // confirms that no new read was tried.
    EXPECT_EQ(ConsumableItemNames::AllItems().size(), 1u);
    EXPECT_EQ(ReadFailures(logs), 2);
}

TEST(ConsumableItemNamesTest, ModelIsReadOnceAndCanBeReplaced) {
    CatalogueFolder folder;
    folder.Write(R"({"Version": 3, "ConsumableItems": []})");
    EXPECT_EQ(ConsumableItemNames::Model().Version, 3);
    // Changes the file behind the cache. Version 3 must remain, since only a reset or SetModel
    // replaces a loaded model.
    folder.Write(R"({"Version": 9, "ConsumableItems": []})");
    EXPECT_EQ(ConsumableItemNames::Model().Version, 3);

    // The braces fill the fields by position: name, start amount, unlimited flag, cap. The model
    // set here replaces the one already read, and the folder's destructor drops it again.
    ConsumableItemNames::SetModel(
        ConsumableItemNamesModel{7, {ConsumableItemModel{"Energy", 5, false, 5}}});
    EXPECT_EQ(ConsumableItemNames::Model().Version, 7);
    ASSERT_EQ(ConsumableItemNames::AllItems().size(), 1u);
    EXPECT_EQ(ConsumableItemNames::AllItems()[0].MaxCount, 5);
}

}  // namespace
}  // namespace pev
