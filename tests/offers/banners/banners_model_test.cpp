// The banner pair, the view counter's state file, the configuration and its prices.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/models/core_data_model.h"
#include "foundation/save/save_test_support.h"
#include "levelend/hard_levels/hard_levels_base_so.h"
#include "offers/banners/banners_config.h"
#include "offers/banners/banners_data_converter.h"
#include "offers/banners/banners_data_model.h"
#include "offers/banners/banners_system_controller.h"
#include "platform/base/file_system.h"
#include "platform/di/container.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/rendering/rendering_types.h"
#include "platform/engine/resources.h"
#include "purchases/products/kestrova_products.h"

namespace pev {
namespace {

// Resolves a real controller from a real container, while the models it reads are plain objects
// that the tests change directly. The two level lists overlap at 30 and leave out levels such as
// 3, so a test reaches the normal, hard and very hard banners by changing the level alone.
class BannersControllerTest : public ::testing::Test {
  protected:
    BannersControllerTest() {
        hardList->_levelIndex = {10, 30};
        superList->_levelIndex = {20, 30};
        // The unique_ptr members stay the owners of both lists. They are declared before the
        // asset, so on teardown the asset goes first and does not outlive what it points to.
        asset->hardLevels = engine::Ref<HardLevelSO>(hardList.get());
        asset->superHardLevels = engine::Ref<HardLevelSO>(superList.get());
        container->Bind<CoreDataModel>().FromInstance(core);
        container->Bind<BannersDataModel>().FromInstance(model);
        container->Bind<HardLevelsBaseSO>().FromInstance(asset.get()).AsSingle().NonLazy();
        // The asset is created by the fixture and not by the container, so it has to be queued for
        // its injections, and that before Build.
        container->QueueForInject(asset.get());
        // One instance is bound under its own type and its interfaces; the limit test below relies
        // on getting this same object through IPlayOnBannerViewLimit.
        container->BindInterfacesAndSelfTo<BannersSystemController>().AsSingle();
        container->Build();
        controller = container->Resolve<BannersSystemController>();
    }

    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::shared_ptr<BannersDataModel> model = std::make_shared<BannersDataModel>();
    std::unique_ptr<HardLevelSO> hardList = std::make_unique<HardLevelSO>();
    std::unique_ptr<HardLevelSO> superList = std::make_unique<HardLevelSO>();
    std::unique_ptr<HardLevelsBaseSO> asset = std::make_unique<HardLevelsBaseSO>();
    std::shared_ptr<BannersSystemController> controller;
};

// The level picks the banner type and the other two inputs pick the price: low when nothing is
// bought and the views have reached 2, high otherwise. At level 3 without a purchase, 1 view still
// gives HighPrice and 2 give LowPrice; with a purchase, 2 views stay at HighPrice.
TEST_F(BannersControllerTest, ThePairFollowsTheLevelThePurchaseAndTheCountedViews) {
    const struct {
        int level;
        bool bought;
        int views;
        BannerTypeModel expected;
    } cases[] = {
        {3, false, 0, {BannersType::Normal, BannersPriceType::HighPrice}},
        {3, false, 1, {BannersType::Normal, BannersPriceType::HighPrice}},
        {3, false, 2, {BannersType::Normal, BannersPriceType::LowPrice}},
        {3, true, 0, {BannersType::Normal, BannersPriceType::HighPrice}},
        {3, true, 2, {BannersType::Normal, BannersPriceType::HighPrice}},
        {10, false, 2, {BannersType::HardLevel, BannersPriceType::LowPrice}},
        {20, false, 0, {BannersType::VeryHardLevel, BannersPriceType::HighPrice}},
        {20, true, 2, {BannersType::VeryHardLevel, BannersPriceType::HighPrice}},
        // Listed in both sets: hard.
        {30, false, 2, {BannersType::HardLevel, BannersPriceType::LowPrice}},
    };
    // All rows share one controller, so each row sets all three inputs and takes nothing over from
    // the row before. No refresh call stands between the changes and the question.
    for (const auto& c : cases) {
        // A failure prints the row's inputs, for instance "20 true 2".
        SCOPED_TRACE(testing::Message() << c.level << " " << c.bought << " " << c.views);
        core->SetCurrentLevel(c.level);
        model->SetIsBought(c.bought);
        model->SetNumberOfViews(c.views);
        EXPECT_EQ(controller->GetCurrentBannerTypeModel(), c.expected);
    }
}

TEST_F(BannersControllerTest, AForcedPairHoldsWhateverTheLevelUntilTheTestSettingsClose) {
    std::vector<BannerTypeModel> heard;
    auto sub = controller->OnChangeCurrentTypeForTestUserAction(
        [&](const BannerTypeModel& pair) { heard.push_back(pair); });
    const BannerTypeModel forced(BannersType::VeryHardLevel, BannersPriceType::LowPrice);
    // With no purchase and no views, level 10 alone gives HardLevel at HighPrice. Both halves of
    // the forced pair differ from that, so the check cannot pass by chance.
    core->SetCurrentLevel(10);
    controller->ChangeCurrentTypeForTestUser(forced);
    EXPECT_EQ(heard, std::vector<BannerTypeModel>{forced});
    EXPECT_EQ(controller->GetCurrentBannerTypeModel(), forced);
    core->SetCurrentLevel(3);
    model->SetIsBought(true);
    EXPECT_EQ(controller->GetCurrentBannerTypeModel(), forced);

    // Closing brings back the computed pair from the models as they are now: level 3 and bought,
    // both set while the pair was still forced.
    controller->CloseTestUserSettings();
    EXPECT_EQ(controller->GetCurrentBannerTypeModel(),
              BannerTypeModel(BannersType::Normal, BannersPriceType::HighPrice));
}

TEST_F(BannersControllerTest, TheBarsLimitIsTheControllersAndEventsWithoutListenersAreDropped) {
    // This 2 is the view count at which the price turns low in the table test above.
    EXPECT_EQ(container->Resolve<IPlayOnBannerViewLimit>()->BannerMaxShowCount(), 2);
    EXPECT_EQ(container->Resolve<IPlayOnBannerViewLimit>().get(), controller.get());
    // Nobody listens yet: nothing to reach.
    controller->SendPopupOpenEvent("playon_banner_normal", {});
    // The send above came before these subscriptions and must not be delivered late, so its name
    // is absent from the expected list.
    std::vector<std::string> heard;
    SubscriptionBag subs;
    subs += controller->OnBannerPopupOpenAction(
        [&](const std::string& s, const BannerTypeModel&) { heard.push_back("open " + s); });
    subs += controller->OnBannerPopupClickAction(
        [&](const std::string& s, const BannerTypeModel&) { heard.push_back("click " + s); });
    subs += controller->OnBannerSetEventAnalyticAdditionalParametersAction(
        [&](const std::string& s, const BannerTypeModel&) { heard.push_back("context " + s); });
    subs += controller->OnBannerTimerFinishAction([&] { heard.push_back("timer"); });
    // The empty braces make a default pair, which the handlers ignore. What counts is that each
    // call reaches its own event and no other, in call order.
    controller->SendPopupOpenEvent("a", {});
    controller->SendPopupClickEvent("b", {});
    controller->SetEventAnalyticAdditionalParameters("c", {});
    controller->OnTimerFinish();
    EXPECT_EQ(heard, (std::vector<std::string>{"open a", "click b", "context c", "timer"}));
}

class BannersStateTest : public test::SaveFixture {};

TEST_F(BannersStateTest, AFirstStartWritesNothingAndEveryChangeIsKept) {
    {
        // The inner scope ends this provider before the file is read and a second provider is
        // started, as a restart would.
        BannersDataProvider provider;
        EXPECT_FALSE(provider.Model->IsBought());
        EXPECT_EQ(provider.Model->NumberOfViews(), 0);
        // Reading the defaults must not create the state file; the first write comes from a
        // setter.
        EXPECT_FALSE(Exists("bandm"));
        std::vector<std::pair<int, int>> changes;
        auto sub =
            provider.Model->OnChanged([&](BannersDataModel& updated, const BannersDataModel& old) {
                // The handler receives the changed model first and the earlier state second; they
                // are stored the other way round, old then new.
                changes.emplace_back(old.NumberOfViews(), updated.NumberOfViews());
            });
        provider.Model->SetNumberOfViews(1);
        // The same value raises again: callers compare first.
        provider.Model->SetNumberOfViews(1);
        EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}}));
        // Both setter calls write, the repeated value included. Writes are counted under the
        // handler's name, whereas the file is called "bandm".
        EXPECT_EQ(Writes("BannersDataHandler"), 2);
    }
    // The text is compared whole, so the field names and their order are part of the saved format.
    EXPECT_EQ(DecryptFile("bandm"), R"({"_isBought":false,"_numberOfViews":1})");
    BannersDataProvider restarted;
    EXPECT_EQ(restarted.Model->NumberOfViews(), 1);
    restarted.Model->SetIsBought(true);
    // The view count read at the start must survive a write caused by the other field.
    EXPECT_EQ(DecryptFile("bandm"), R"({"_isBought":true,"_numberOfViews":1})");
}

// The shipped resource as the default, a cache and a frozen copy in the data folder.
class BannersConfigTest : public test::SaveFixture {
  protected:
    // Parses the resource anew on each call, so a test may edit its copy freely. The resource must
    // exist, as the loaded text is dereferenced directly.
    static nlohmann::json Shipped() {
        return nlohmann::json::parse(
            *engine::Resources::LoadText(kBannersConfigPath.ResourcesFilePath));
    }
    static std::string CachePath() { return kBannersConfigPath.ToPathData().PersistentFilePath(); }
    // ASSERT_TRUE returns from the function it stands in, so a failed write marks the test as
    // failed but the calling test body goes on.
    static void WriteCache(const nlohmann::json& doc) {
        ASSERT_TRUE(File::WriteAllText(CachePath(), doc.dump()));
    }
    // Each call makes a new provider that reads the files again, so calling it after a file change
    // acts like another start.
    static BannersDataConverter Converter() {
        return BannersDataConverter(
            std::make_shared<BannersCurrentDataProvider>(kBannersConfigPath.ToPathData()));
    }
};

TEST_F(BannersConfigTest, TheShippedConfigurationSellsCatalogueProductsForEveryPair) {
    engine::RegisterRenderingTypes();
    auto converter = Converter();
    auto* catalog = engine::AssetLibrary::Instance().Load<KestrovaIAPProductCatalog>(
        KestrovaIAPProductCatalog::kAssetKey);
    ASSERT_NE(catalog, nullptr);
    std::map<std::string, const IAPProduct<ConsumableData>*> products;
    // The map keeps raw pointers to the catalogue's products, keyed by id; a repeated id would
    // leave the last one.
    for (const auto& ref : catalog->ProductCatalog()) products[ref->ProductID()] = ref.Get();
    auto store = nlohmann::json::parse(*engine::Resources::LoadText("sdk/store.json"));
    std::set<std::string> storeIds;
    for (const auto& entry : store["products"]) storeIds.insert(entry["id"].get<std::string>());

    for (const BannerTypeModel& pair : BannersBase::RequiredPairs()) {
        SCOPED_TRACE(std::string(BannersTypeName(pair.BannerType)) + " " +
                     BannersPriceTypeName(pair.PriceType));
        const BannersCommon* entry = converter.GetBannerData(pair);
        ASSERT_NE(entry, nullptr);
        const std::string id = entry->BannerBase.ProductID.GetProductID();
        // Stops here for an unknown id, because products[id] below would insert a null entry for
        // it.
        ASSERT_EQ(products.count(id), 1u);
        EXPECT_EQ(storeIds.count(id), 1u);
        const bool life = pair.BannerType == BannersType::Life;
        // A Life pair needs the life product class and any other pair the play-on class, so a
        // product of the wrong class fails even when its id is right.
        EXPECT_EQ(dynamic_cast<const IAPLifeBannersProduct*>(products[id]) != nullptr, life);
        EXPECT_EQ(dynamic_cast<const IAPPlayOnBannersProduct*>(products[id]) != nullptr, !life);
        // The sold product carries the configured pack and price.
        std::shared_ptr<IAPProduct<ConsumableData>> built;
        if (life)
            built = converter.GetLifeBannerProduct(pair);
        else
            built = converter.GetPlayOnBannerProduct(pair);
        ASSERT_NE(built, nullptr);
        EXPECT_EQ(built->ProductID(), id);
        EXPECT_FLOAT_EQ(built->DefaultPrice(), entry->BannerBase.DefaultPrice);
        EXPECT_EQ(built->ConsumableDataPackage.ConsumableItems.size(),
                  entry->ConsumableData.ConsumableItems.size());
        EXPECT_FALSE(converter.GetBannerLocalizedHeaderKey(pair).empty());
        EXPECT_FALSE(converter.GetFeatureType(pair).empty());
    }
    // This test wrote no cache, so the frozen copy, at the cache path plus "x", comes from the
    // shipped document.
    EXPECT_TRUE(File::Exists(CachePath() + "x"));
}

TEST_F(BannersConfigTest, TheDiscountModelAndTheNewestAcceptedCopyDecide) {
    auto doc = Shipped();
    // One version above the shipped resource, so that the cache wins over it.
    doc["version"] = doc["version"].get<int>() + 1;
    for (auto& entry : doc["BannersList"]) {
        // 0 and 0 are Normal and LowPrice, the pair asked for first below. It alone gets a
        // discount of 0, which must read as no discount; the rest get 25.
        const bool normalLow = entry["BannerTypeModel"]["BannerType"] == 0 &&
                               entry["BannerTypeModel"]["PriceType"] == 0;
        entry["BannerBase"]["DiscountPercentage"] = normalLow ? 0.0 : 25.0;
    }
    WriteCache(doc);
    auto converter = Converter();
    auto none = converter.GetBannerDiscountModel({BannersType::Normal, BannersPriceType::LowPrice});
    EXPECT_FALSE(none.HasDiscount);
    auto some = converter.GetBannerDiscountModel({BannersType::Life, BannersPriceType::LowPrice});
    EXPECT_TRUE(some.HasDiscount);
    EXPECT_FLOAT_EQ(some.DiscountPercentage, 25);
}

TEST_F(BannersConfigTest, ARefusedCacheLeavesTheConfigurationInForce) {
    const BannerTypeModel pair(BannersType::HardLevel, BannersPriceType::HighPrice);
    // Sets the version and puts the feature name into the HardLevel, HighPrice entry (1 and 1).
    // The test reads that entry back, so the name tells which document is in force.
    const auto marked = [](int version, const std::string& feature) {
        auto doc = Shipped();
        doc["version"] = version;
        for (auto& entry : doc["BannersList"])
            if (entry["BannerTypeModel"]["BannerType"] == 1 &&
                entry["BannerTypeModel"]["PriceType"] == 1)
                entry["FeatureType"] = feature;
        return doc;
    };
    // Each row breaks one rule of the list: a required pair is present, no pair appears twice, and
    // a discount stays below 100.
    const struct {
        const char* name;
        void (*spoil)(nlohmann::json&);
    } cases[] = {
        {"a pair missing", [](nlohmann::json& d) { d["BannersList"].erase(0); }},
        {"a pair twice",
         [](nlohmann::json& d) { d["BannersList"].push_back(d["BannersList"][1]); }},
        {"a discount of 100",
         [](nlohmann::json& d) { d["BannersList"][2]["BannerBase"]["DiscountPercentage"] = 100; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files go, or the copy frozen in the row before would still be there at the start of
        // this one.
        File::Delete(CachePath());
        File::Delete(CachePath() + "x");
        WriteCache(marked(50, "Accepted"));
        EXPECT_EQ(Converter().GetFeatureType(pair), "Accepted");
        // 51 is newer than 50, so the version alone would let this document win; it is the spoiled
        // content that gets it refused.
        auto spoiled = marked(51, "Refused");
        c.spoil(spoiled);
        WriteCache(spoiled);
        // The cache file now holds the refused document, so "Accepted" has to come from the frozen
        // copy.
        EXPECT_EQ(Converter().GetFeatureType(pair), "Accepted");
        EXPECT_TRUE(log.Contains("is not used"));
    }
}

}  // namespace
}  // namespace pev
