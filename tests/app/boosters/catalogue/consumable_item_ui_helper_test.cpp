/*
 * Checks how a set of consumables becomes catalogue entries paired with a text or an amount. The
 * fixture fills a helper in memory with one entry per name, so each result can be compared by
 * entry pointer as well as by text. One test loads a small catalogue from JSON to pin how its two
 * lists are paired, and another feeds it bad content. The last two load the shipped catalogue by
 * its key, first directly and then through a reward popover. Lists filled in code take effect
 * through RebuildObjectReferences, so the tests call it before any lookup.
 */
#include "boosters/catalogue/consumable_item_ui_helper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include "app/installers/ui/popover_provider_installer.h"
#include "foundation/date/timer_formatter.h"
#include "foundation/localization/get_translation_from_localized_texts.h"
#include "foundation/localization/language_files_scope.h"
#include "foundation/localization/localization_editor_classes.h"
#include "foundation/player_data/consumable_item.h"

#include "platform/di/container.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/rendering/rendering_types.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/ui_types.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "ui/toolkit/popover/popover_provider.h"
#include "ui/toolkit/popover/popover_template.h"

namespace pev {
namespace {

// The fixture builds one entry for each of these names, and the shipped catalogue must hold
// exactly this many. A name added here without a shipped entry fails
// EveryConsumableHasADistinctEntryWithPictureAndTemplate.
const std::vector<std::string> kCatalogueNames = {"VirtualCurrency",
                                                  "Energy",
                                                  "MetaCurrency",
                                                  "CollectablePoint1",
                                                  "GPBooster1",
                                                  "GPBooster2",
                                                  "GPBooster3",
                                                  "GPBooster4",
                                                  "MPPowerUp1",
                                                  "MPPowerUp2",
                                                  "MPPowerUp3",
                                                  "EnergyBank",
                                                  "UnlimitedEnergy",
                                                  "MPPowerUpUnlimited1",
                                                  "MPPowerUpUnlimited2",
                                                  "MPPowerUpUnlimited3",
                                                  "RemoveAds"};

// Keeps the given order and doesn't merge repeated names, which the tests on ordering and on
// duplicate items depend on.
ConsumableData Set(std::vector<std::pair<std::string, std::int64_t>> items) {
    ConsumableData data;
    for (auto& [name, amount] : items)
        data.ConsumableItems.push_back(std::make_shared<ConsumableItem>(name, amount));
    return data;
}

// A catalogue with one entry per consumable name, in the catalogue's order.
class CatalogueTest : public ::testing::Test {
  protected:
    // Members are built before this body runs, so the German locale is already set when the texts
    // are unloaded. The destructor unloads again before that locale scope ends.
    CatalogueTest() {
        LocalizationEditorClasses::Unload();
        for (const auto& name : kCatalogueNames) {
            entries[name] = std::make_unique<ConsumableItemObjectReference>();
            helper.keyData.push_back(name);
            // The helper gets a plain pointer while the map keeps ownership, so an entry must stay
            // in the map as long as the helper is used.
            helper.valueData.emplace_back(entries[name].get());
        }
        helper.RebuildObjectReferences();
    }
    ~CatalogueTest() override { LocalizationEditorClasses::Unload(); }

    // The map's operator[] adds a null pointer for an unlisted name, so a misspelt name gives
    // nullptr here and shows up as a failed comparison.
    ConsumableItemObjectReference* E(const std::string& name) { return entries[name].get(); }
    // Expected times come from the formatter so that the tables needn't spell out localised units.
    // The first test pins its output for 3600 and 5400 seconds separately.
    static std::string Reward(int seconds) {
        return TimerFormatter::GetFormattedTimeForReward(seconds);
    }

    // The remove-ads test expects a German text, so the result must not depend on the locale of
    // the machine.
    test::DeviceLocaleScope locale{"de_DE.UTF-8"};
    test::EngineWorld world;
    test::LogCapture log;
    // Declared before the helper and so destroyed after it, because the helper's list points into
    // these objects.
    std::map<std::string, std::unique_ptr<ConsumableItemObjectReference>> entries;
    ConsumableItemUIHelper helper;
};

using Texts = ConsumableItemDataHelper::EntryTexts;

TEST_F(CatalogueTest, LookupsKeepTheItemOrderAndWriteTimesForUnlimitedEntries) {
    const std::string hour = Reward(3600);
    // Pins the formatter itself: 3600 seconds must read as "1" and the localised hour unit.
    // Without this the unlimited cases would only compare the formatter with itself.
    ASSERT_EQ(hour, "1" + GetTranslationFromLocalizedTexts::GetLocalizedText("h"));
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::int64_t>> items;
        Texts expected;
    };
    // Both expected columns follow the order of the items. A negative amount is written as it
    // stands, so -5 gives "-5" and is neither dropped nor clamped.
    const std::vector<Case> cases = {
        {"coins then magnets",
         {{"VirtualCurrency", 500}, {"GPBooster2", 3}},
         {{E("VirtualCurrency"), "500"}, {E("GPBooster2"), "3"}}},
        {"the list's order, not the catalogue's",
         {{"GPBooster4", 1}, {"Energy", 2}, {"VirtualCurrency", -5}},
         {{E("GPBooster4"), "1"}, {E("Energy"), "2"}, {E("VirtualCurrency"), "-5"}}},
        {"an unlimited power-up shows its time",
         {{"MPPowerUpUnlimited1", 3600}},
         {{E("MPPowerUpUnlimited1"), hour}}},
        {"unlimited lives in minutes",
         {{"UnlimitedEnergy", 5400}},
         {{E("UnlimitedEnergy"), Reward(5400)}}},
        {"nothing", {}, {}},
    };
    for (const auto& c : cases) {
        auto data = Set(c.items);
        EXPECT_EQ(helper.GetConsumableItemByDataString(data), c.expected) << c.what;
        auto amounts = helper.GetConsumableItemByData(data, true);  // the pile flag changes nothing
        // The loop below indexes the expected texts and the source items by the same position, so
        // the sizes must match first. This works because every item in these cases has an entry of
        // its own.
        ASSERT_EQ(amounts.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < amounts.size(); ++i) {
            EXPECT_EQ(amounts[i].first, c.expected[i].first) << c.what;
            // Amounts stay raw even for unlimited entries: the 3600 that reads as one hour in the
            // text form is still 3600 here.
            EXPECT_EQ(amounts[i].second, c.items[i].second) << c.what;
        }
    }
    // An hour and a half is written in whole minutes, 5400 / 60 = 90, and not as one hour and a
    // remainder.
    EXPECT_EQ(Reward(5400), "90" + GetTranslationFromLocalizedTexts::GetLocalizedText("m"));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(CatalogueTest, FixedGroupsHoldOnlyTheirNamesInTheirOwnOrder) {
    // The order is scrambled on purpose for the checks below. GPBooster3 stands before GPBooster1
    // here, yet the boosters group must return GPBooster1 first. Energy and UnlimitedEnergy are
    // both present, and the lives group must give only the unlimited one.
    auto all = Set({{"MPPowerUpUnlimited2", 7200},
                    {"MPPowerUp3", 1},
                    {"GPBooster3", 2},
                    {"UnlimitedEnergy", 60},
                    {"VirtualCurrency", 40},
                    {"GPBooster1", 4},
                    {"Energy", 9}});
    struct Case {
        const char* what;
        // A member pointer lets a single loop run every group over the same set, so a new group
        // needs only a new row.
        Texts (ConsumableItemUIHelper::*group)(const ConsumableData&);
        Texts expected;
    };
    using H = ConsumableItemUIHelper;
    const std::vector<Case> cases = {
        {"coins and lives",
         &H::GetVirtualCurrencyAndEnergyData,
         {{E("VirtualCurrency"), "40"}, {E("UnlimitedEnergy"), Reward(60)}}},
        {"coins", &H::GetVirtualCurrencyData, {{E("VirtualCurrency"), "40"}}},
        {"lives", &H::GetEnergyData, {{E("UnlimitedEnergy"), Reward(60)}}},
        {"boosters", &H::GetGameplayBoostersData, {{E("GPBooster1"), "4"}, {E("GPBooster3"), "2"}}},
        {"power-ups", &H::GetMenuPlayBoostersData, {{E("MPPowerUp3"), "1"}}},
        {"unlimited power-ups",
         &H::GetUnlimitedMenuPlayBoostersData,
         {{E("MPPowerUpUnlimited2"), Reward(7200)}}},
        {"all but coins and lives",
         &H::GetConsumableWithoutVirtualCurrencyAndEnergyData,
         {{E("GPBooster1"), "4"},
          {E("GPBooster3"), "2"},
          {E("MPPowerUp3"), "1"},
          {E("MPPowerUpUnlimited2"), Reward(7200)}}},
    };
    for (const auto& c : cases) EXPECT_EQ((helper.*c.group)(all), c.expected) << c.what;

    // A group member that the set lacks is left out, not listed with a zero amount.
    EXPECT_EQ(helper.GetGameplayBoostersData(Set({{"GPBooster3", 1}})),
              (Texts{{E("GPBooster3"), "1"}}));
    EXPECT_TRUE(
        helper.GetGameplayBoostersData(Set({{"VirtualCurrency", 1}, {"MPPowerUp1", 1}})).empty());
}

TEST_F(CatalogueTest, SingleFormsReverseLookupAndUnlimitedEntries) {
    auto empty = Set({});
    // An empty set gives a null entry and an empty text. The exception is logged inside the call
    // and does not reach the caller.
    auto single = helper.GetConsumableItemByDataStringSingle(empty);
    EXPECT_EQ(single.first, nullptr);
    EXPECT_EQ(single.second, "");
    EXPECT_EQ(log.Count(engine::LogType::Exception), 1);
    EXPECT_TRUE(log.Contains(ConsumableItemUIHelper::kEmptyDataMessage));

    auto two = Set({{"MPPowerUpUnlimited3", 90}, {"GPBooster1", 2}});
    // The single forms take the first item and ignore the rest, so GPBooster1 with its amount of 2
    // has no effect here.
    EXPECT_EQ(helper.GetConsumableItemByDataStringSingle(two),
              (ConsumableItemUIHelper::EntryText{E("MPPowerUpUnlimited3"), Reward(90)}));
    EXPECT_EQ(helper.GetSingleItemDataString(*two.ConsumableItems[1]),
              (ConsumableItemUIHelper::EntryText{E("GPBooster1"), "2"}));
    // Same item as in the text form, but the amount stays 90 seconds instead of a formatted time.
    EXPECT_EQ(helper.GetSingleGiftData(two),
              (ConsumableItemUIHelper::EntryAmount{E("MPPowerUpUnlimited3"), 90}));
    EXPECT_EQ(helper.GetSingleGiftData(empty), (ConsumableItemUIHelper::EntryAmount{nullptr, 0}));
    EXPECT_EQ(ConsumableItemUIHelper::GetConsumableDataCount(two), 2);

    // The reverse lookup goes from an entry pointer back to its name and builds a set of one item
    // with the given amount.
    auto share = helper.GetConsumableDataFromDictionary(E("GPBooster2"), 7);
    ASSERT_EQ(share.ConsumableItems.size(), 1u);
    EXPECT_EQ(share.ConsumableItems[0]->Name(), "GPBooster2");
    EXPECT_EQ(share.ConsumableItems[0]->Amount(), 7);
    EXPECT_EQ(share.ConsumableItems[0]->MaxCount(), -1);
    // An entry of the right type that isn't in the catalogue has no name to return, so the set
    // comes back empty.
    auto stranger = std::make_unique<ConsumableItemObjectReference>();
    EXPECT_TRUE(helper.GetConsumableDataFromDictionary(stranger.get(), 7).ConsumableItems.empty());
    // The count covers the whole test so far, so all the calls above may add up to one error only.
    // The exception logged for the empty set is counted apart.
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);

    for (const auto& name : kCatalogueNames) {
        // The longer prefix matters: MPPowerUp1 also starts with MPPowerUp but is an ordinary
        // counted item.
        const bool unlimited = name == "UnlimitedEnergy" || name.starts_with("MPPowerUpUnlimited");
        EXPECT_EQ(helper.IsUnlimited(E(name)), unlimited) << name;
    }
    EXPECT_FALSE(helper.IsUnlimited(nullptr));
}

TEST_F(CatalogueTest, TheRemoveAdsProductShowsItsLocalisedName) {
    // For this product the amount of 1 is not shown, only the name. Any other id, as in the second
    // check, gives the plain amount.
    const std::string removeAds = ConsumableItemUIHelper::GetSingleGiftDescription(
        ConsumableItemUIHelper::kRemoveAdsProductId, 1);
    EXPECT_EQ(removeAds, "Werbung entfernen");
    EXPECT_EQ(ConsumableItemUIHelper::GetSingleGiftDescription("kestro_502_coins", 12), "12");
}

TEST_F(CatalogueTest, TheLoadedAssetPairsItsListsUpToTheShorterOne) {
    auto& library = engine::AssetLibrary::Instance();
    // These go into the shared library, which outlives the test, so the keys are unloaded at the
    // end.
    for (const char* key : {"test/EntryA", "test/EntryB", "test/EntryC"})
        library.Add(key, std::make_unique<ConsumableItemObjectReference>());
    // Four keys meet three values. The pairs are GPBooster1 with EntryA, VirtualCurrency with
    // EntryB and GPBooster1 with EntryC, while Energy gets nothing. No rebuild is called here, so
    // loading must build the pairs itself.
    auto* asset = dynamic_cast<ConsumableItemUIHelper*>(library.LoadFromJson(
        "test/Catalogue", nlohmann::json::parse(R"({"type": "ConsumableItemUIHelper", "fields": {
            "keyData": ["GPBooster1", "VirtualCurrency", "GPBooster1", "Energy"],
            "valueData": [{"asset": "test/EntryA"}, {"asset": "test/EntryB"},
                          {"asset": "test/EntryC"}]}})")));
    ASSERT_NE(asset, nullptr);
    auto* a = library.Load<ConsumableItemObjectReference>("test/EntryA");
    auto* b = library.Load<ConsumableItemObjectReference>("test/EntryB");
    auto* c = library.Load<ConsumableItemObjectReference>("test/EntryC");
    ASSERT_EQ(asset->ObjectReferences().size(), 2u);
    EXPECT_EQ(asset->ObjectReferences()[0].first, "GPBooster1");  // its first position
    EXPECT_EQ(asset->ObjectReferences()[0].second.Get(), c);      // its last value
    EXPECT_EQ(asset->ObjectReferences()[1].first, "VirtualCurrency");
    EXPECT_EQ(asset->ObjectReferences()[1].second.Get(), b);
    EXPECT_EQ(asset->Find("Energy"), nullptr);      // no value for it
    EXPECT_EQ(asset->Find("gpbooster1"), nullptr);  // exact names
    // EntryA lost its place to EntryC under the same name, so the reverse lookup no longer knows
    // it.
    EXPECT_EQ(asset->GetConsumableDataFromDictionary(a, 1).ConsumableItems.size(), 0u);

    // A rebuild starts from the lists, not from what was there.
    asset->keyData = {"Energy"};
    asset->valueData = {engine::Ref<ConsumableItemObjectReference>(a)};
    asset->RebuildObjectReferences();
    ASSERT_EQ(asset->ObjectReferences().size(), 1u);
    EXPECT_EQ(asset->Find("GPBooster1"), nullptr);
    EXPECT_EQ(asset->Find("Energy"), a);
    for (const char* key : {"test/Catalogue", "test/EntryA", "test/EntryB", "test/EntryC"})
        library.Unload(key);
}

TEST_F(CatalogueTest, ContentErrorsAreLoggedAndNeverShowAnEntryTwice) {
    ConsumableItemUIHelper asset;
    asset.keyData = {"GPBooster1", "GPBooster2"};
    // Two names sharing one entry.
    asset.valueData = {E("GPBooster1"), E("GPBooster1")};
    asset.RebuildObjectReferences();
    // GPBooster1 and GPBooster2 lead to the same entry, so their amounts join in one row: 2 + 3 +
    // 1 = 6. Unknown has no entry and its 5 is left out.
    auto data = Set({{"GPBooster1", 2}, {"Unknown", 5}, {"GPBooster2", 3}, {"GPBooster1", 1}});
    EXPECT_EQ(asset.GetConsumableItemByDataString(data), (Texts{{E("GPBooster1"), "6"}}));
    // Counts the errors of the rebuild and of the lookup together.
    EXPECT_EQ(log.Count(engine::LogType::Error), 3) << ::testing::PrintToString(log.Messages());
    EXPECT_TRUE(log.Contains("Unknown"));
}

TEST(ConsumableCatalogueAsset, EveryConsumableHasADistinctEntryWithPictureAndTemplate) {
    // Registered before the load, since the catalogue's entries refer to pictures and templates.
    engine::RegisterUiTypes();
    engine::RegisterRenderingTypes();
    test::EngineWorld world;
    test::LogCapture log;
    auto* catalogue = engine::AssetLibrary::Instance().Load<ConsumableItemUIHelper>(
        ConsumableItemUIHelper::kAssetKey);
    ASSERT_NE(catalogue, nullptr) << ::testing::PrintToString(log.Messages());
    std::vector<const ConsumableItemObjectReference*> seen;
    for (const auto& name : kCatalogueNames) {
        auto* entry = catalogue->Find(name);
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_TRUE(entry->sprite) << name;
        EXPECT_TRUE(entry->inOutObject) << name;
        // Compares pointers, so two names that share one entry fail even when each of them is
        // found.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), entry), 0) << name;
        seen.push_back(entry);
    }
    // Every name was found with an entry of its own, so an equal size also rules out extra names
    // in the asset.
    EXPECT_EQ(catalogue->ObjectReferences().size(), kCatalogueNames.size());
    EXPECT_TRUE(catalogue->IsUnlimited(catalogue->Find("MPPowerUpUnlimited2")));
    EXPECT_EQ(log.Count(engine::LogType::Warning) + log.Count(engine::LogType::Error), 0)
        << ::testing::PrintToString(log.Messages());
}

// A reward popover reads the shipped catalogue: the magnet's slot shows the magnet's picture.
TEST(ConsumableCatalogueAsset, ARewardPopoverShowsTheCataloguesPicture) {
    engine::RegisterUiTypes();
    engine::RegisterRenderingTypes();
    test::EngineWorld world;
    test::LogCapture log;
    auto* catalogue = engine::AssetLibrary::Instance().Load<ConsumableItemUIHelper>(
        ConsumableItemUIHelper::kAssetKey);
    ASSERT_NE(catalogue, nullptr) << ::testing::PrintToString(log.Messages());
    auto popover = test::BuildPopoverTemplate(*catalogue, 6);
    world.RunFrame();
    auto* canvas = engine::GameObject::CreateUI("Canvas");
    canvas->AddComponent<engine::Canvas>();

    auto container = di::Container::Create();
    PopoverProviderInstaller().InstallBindings(*container);
    container->Build();
    auto provider = container->Resolve<PopoverProvider>();
    ConsumableData rewards;
    rewards.ConsumableItems.push_back(std::make_shared<ConsumableItem>("GPBooster2", 3));
    // One reward for a template with several slots, so only the first slot may be active
    // afterwards.
    provider->CreatePopover(*popover, false, rewards, canvas->transform(), 0.0f);
    auto* shown = provider->CurrentPopover();
    ASSERT_NE(shown, nullptr);
    world.RunFrame();

    ASSERT_TRUE(shown->_rewardObjects[0]->activeSelf());
    EXPECT_FALSE(shown->_rewardObjects[1]->activeSelf());
    // Compares the sprite object itself, which shows that the picture came from this catalogue and
    // is not a lookalike.
    EXPECT_EQ(shown->_rewardImages[0]->sprite(), catalogue->Find("GPBooster2")->sprite.Get());
    EXPECT_EQ(shown->_rewardTexts[0]->text(), "3");
    container->Dispose();
}

}  // namespace
}  // namespace pev
