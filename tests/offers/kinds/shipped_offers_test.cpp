/*
 * Loads the offer documents that ship as resources, holds each to its kind's own check, and
 * matches the products they sell with the product catalogue and the store's list. ShippedProducts
 * handles one document and returns its product ids, picked out by a function given for that kind;
 * the test then looks the ids up on both sides. A product added to or renamed in a document
 * therefore needs the same change in the catalogue and in sdk/store.json, and an added one also
 * changes the expected count here.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "offers/offers_test_support.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/rendering/rendering_types.h"
#include "purchases/products/kestrova_products.h"

namespace pev {
namespace {

// A shipped document: it parses, passes its kind's check, is version 1 with a range over
// 2024 to 2030, and names its products.
template <class TRecord, class Ids>
std::vector<std::string> ShippedProducts(const OfferConfigPath& path, Ids ids) {
    SCOPED_TRACE(path.ResourcesFilePath);
    auto text = engine::Resources::LoadText(path.ResourcesFilePath);
    EXPECT_TRUE(text);
    // ASSERT macros cannot be used in a function that returns a value, so a failure is recorded by
    // EXPECT and an empty list returned. The other kinds are still checked, and this one fails its
    // count as well.
    if (!text) return {};
    auto record = CurrentDataProvider<TRecord>::ParseRecord(*text);
    EXPECT_NE(record, nullptr);
    if (!record) return {};
    EXPECT_EQ(record->ConfigurationProblem(), std::nullopt);
    EXPECT_EQ(record->Version(), 1);
    EXPECT_FALSE(record->DateRange.empty());
    // The guard keeps front() off an empty list. The bounds apply to the first range; later ranges
    // are not looked at.
    if (!record->DateRange.empty()) {
        EXPECT_LE(record->DateRange.front().utcDateRange.Start(), test::Utc(2024, 1, 1));
        EXPECT_GE(record->DateRange.front().utcDateRange.End(), test::Utc(2030, 1, 1));
    }
    return ids(*record);
}

// Serves the three kinds whose tiers hold a list of packages; the others have a different shape
// and bring their own lambda.
template <class TRecord>
std::vector<std::string> PackageListIds(const TRecord& record) {
    std::vector<std::string> ids;
    for (const auto& tier : record.TierList())
        for (const auto& package : tier.OfferBase.OfferList)
            ids.push_back(package.OffersBase.ProductID.GetProductID());
    return ids;
}

TEST(ShippedOffers, EveryDocumentPassesItsCheckAndSellsCatalogueProducts) {
    std::map<std::string, std::vector<std::string>> ids;
    ids["traditional"] = ShippedProducts<TraditionalOfferBase>(
        OfferConfigPaths::Traditional, [](const TraditionalOfferBase& r) {
            std::vector<std::string> out;
            for (const auto& m : r.TraditionalModelList)
                out.push_back(m.OfferBase.OffersBase.ProductID.GetProductID());
            return out;
        });
    ids["chooseone"] = ShippedProducts<ChooseOneOfferBase>(OfferConfigPaths::ChooseOne,
                                                           PackageListIds<ChooseOneOfferBase>);
    ids["pickonebuyall"] = ShippedProducts<PickOneBuyAllOfferBase>(
        OfferConfigPaths::PickOneBuyAll, PackageListIds<PickOneBuyAllOfferBase>);
    ids["growingoffer"] = ShippedProducts<GrowingOfferBase>(OfferConfigPaths::Growing,
                                                            PackageListIds<GrowingOfferBase>);
    ids["buyonegettwo"] = ShippedProducts<BuyOneGetTwoOfferBase>(
        OfferConfigPaths::BuyOneGetTwo, [](const BuyOneGetTwoOfferBase& r) {
            std::vector<std::string> out;
            for (const auto& m : r.BuyOneGetTwoOfferList)
                out.push_back(m.Offer.OffersBase.ProductID.GetProductID());
            return out;
        });
    ids["enchantedpath"] = ShippedProducts<EnchantedPathOfferBase>(
        OfferConfigPaths::EnchantedPath, [](const EnchantedPathOfferBase& r) {
            std::vector<std::string> out;
            // Free steps sell nothing, so the four ids expected of the enchanted path are those of
            // its paid steps.
            for (const auto& step : r.EnchantedPathOfferTierList)
                if (step.IsPaid())
                    out.push_back(step.TieredOffer.TieredOffer.ProductID.GetProductID());
            return out;
        });

    engine::RegisterRenderingTypes();
    auto* catalog = engine::AssetLibrary::Instance().Load<KestrovaIAPProductCatalog>(
        KestrovaIAPProductCatalog::kAssetKey);
    ASSERT_NE(catalog, nullptr);
    std::map<std::string, const IAPProduct<ConsumableData>*> products;
    // Borrows the products from the catalogue without owning them. Should an id occur twice, the
    // later product replaces the earlier.
    for (const auto& ref : catalog->ProductCatalog()) products[ref->ProductID()] = ref.Get();
    auto store = nlohmann::json::parse(*engine::Resources::LoadText("sdk/store.json"));
    std::set<std::string> storeIds;
    for (const auto& entry : store["products"]) storeIds.insert(entry["id"].get<std::string>());

    // Three of the counts are tiers times packages: with four tiers, choose one and growing give 4
    // x 3 = 12 and pick one buy all gives 4 x 4 = 16.
    const std::map<std::string, std::size_t> counts{{"traditional", 4},    {"chooseone", 12},
                                                    {"pickonebuyall", 16}, {"growingoffer", 12},
                                                    {"buyonegettwo", 4},   {"enchantedpath", 4}};
    for (const auto& [kind, list] : ids) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(list.size(), counts.at(kind));
        for (const auto& id : list) {
            SCOPED_TRACE(id);
            // Searching backwards from position 0 can match at the very start alone, which makes
            // this a prefix test: a growing product has to begin with offer_growingoffer_.
            EXPECT_EQ(id.rfind("offer_" + kind + "_", 0), 0u);
            // An ASSERT, because products[id] below would insert a null pointer for an unknown id
            // and then dereference it.
            ASSERT_EQ(products.count(id), 1u);
            EXPECT_NE(dynamic_cast<const IAPOffersProduct*>(products[id]), nullptr);
            EXPECT_EQ(storeIds.count(id), 1u);
            EXPECT_FALSE(products[id]->ConsumableDataPackage.ConsumableItems.empty());
        }
    }
}

}  // namespace
}  // namespace pev
