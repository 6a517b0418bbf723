/*
 * Covers product data and price helpers: ids and tokens chosen by platform, copies that do not
 * share rewards, the contents of the catalogue asset, and price and currency texts. The product
 * tests build their own objects, while the catalogue test loads the asset and so depends on its
 * data. Platform and culture are shared state that changes the results, so the tests replace them
 * only inside scope objects.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/base/number_text.h"
#include "platform/engine/application.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/rendering/rendering_types.h"
#include "purchases/products/iap_product_helper.h"
#include "purchases/products/kestrova_products.h"

namespace pev {
namespace {

// A test that left the platform changed would alter the ids seen by later tests. Restoring in the
// destructor also covers a test that leaves early on a failed ASSERT.
class PlatformScope {
  public:
    // The initialiser list saves the old platform before the body replaces it.
    explicit PlatformScope(engine::RuntimePlatform platform)
        : previous_(engine::Application::platform()) {
        engine::Application::SetPlatform(platform);
    }
    ~PlatformScope() { engine::Application::SetPlatform(previous_); }

  private:
    engine::RuntimePlatform previous_;
};

TEST(IAPProduct, IdsAndTokensFollowThePlatform) {
    KestrovaIAPSingleProductSO product;
    // The three strings stand in the order Android, Amazon, iOS. Of the platforms below, only the
    // iPhone picks the third; the editor and Linux get the Android ones, and none picks Amazon.
    product.SetFields({"coins_android", "coins_amazon", "coins_ios"}, 1.99f);
    product.SetAttributionTokens({"tok_android", "tok_amazon", "tok_ios"});
    struct Case {
        engine::RuntimePlatform platform;
        const char* id;
        const char* token;
    };
    for (const Case& c :
         {Case{engine::RuntimePlatform::IPhonePlayer, "coins_ios", "tok_ios"},
          Case{engine::RuntimePlatform::Android, "coins_android", "tok_android"},
          Case{engine::RuntimePlatform::Editor, "coins_android", "tok_android"},
          Case{engine::RuntimePlatform::LinuxPlayer, "coins_android", "tok_android"}}) {
        // Lives for one pass of the loop, so the old platform is back before the next case.
        PlatformScope scope(c.platform);
        EXPECT_EQ(product.ProductID(), c.id) << engine::Application::PlatformName(c.platform);
        EXPECT_EQ(product.GetAttributionProductIDToken(), c.token);
    }
}

TEST(IAPProduct, ACloneKeepsItsKindAndOwnsItsRewardSet) {
    KestrovaIAPPackageProductSO pack;
    pack.SetName("Pack");
    pack.SetFields({"pack", "pack", "pack"}, 4.99f, sdk::ProductType::Consumable, true);
    pack.SetTexts("Shop_Package", "Badge_Popular");
    pack.ConsumableDataPackage = ConsumableData{{"VirtualCurrency", 500}, {"GPBooster1", 2}};

    auto clone = pack.Clone();
    // Checks the object's real type: a clone made as the base class could pass the field checks
    // below and still lose its kind, which decides the complete popup.
    ASSERT_NE(dynamic_cast<KestrovaIAPPackageProductSO*>(clone.get()), nullptr);
    EXPECT_EQ(clone->name(), "Pack");
    EXPECT_EQ(clone->ProductID(), "pack");
    EXPECT_FLOAT_EQ(clone->DefaultPrice(), 4.99f);
    EXPECT_TRUE(clone->IsCampaign());
    EXPECT_EQ(clone->Description(), "Shop_Package");
    EXPECT_EQ(clone->BadgeDescription(), "Badge_Popular");
    // Changes only the clone: 500 + 100 gives 600 there, and the original must still read 500. A
    // shared reward set would show 600 in both.
    clone->ConsumableDataPackage.Item("VirtualCurrency")->Add(100);
    EXPECT_EQ(clone->ConsumableDataPackage.Item("VirtualCurrency")->Amount(), 600);
    EXPECT_EQ(pack.ConsumableDataPackage.Item("VirtualCurrency")->Amount(), 500);
}

TEST(IAPOffersProduct, CreateInstanceSetsTheFourMembersAndNothingElse) {
    const ConsumableData package{{"VirtualCurrency", 1200}, {"GPBooster1", 3}};
    auto offer =
        IAPOffersProduct::CreateInstance({"offer_android", "offer_amazon", "offer_ios"}, 9.99f,
                                         {"tok_android", "tok_amazon", "tok_ios"}, package);
    ASSERT_NE(offer, nullptr);
    // The yardstick for fields CreateInstance leaves alone, so the test holds whatever the class
    // defaults are.
    const IAPOffersProduct defaults;
    // Read from the id set itself, since ProductID gives only the id for the current platform.
    EXPECT_EQ(offer->ProductIDInstance().ProductIdAmazon, "offer_amazon");
    EXPECT_FLOAT_EQ(offer->DefaultPrice(), 9.99f);
    {
        PlatformScope scope(engine::RuntimePlatform::IPhonePlayer);
        EXPECT_EQ(offer->ProductID(), "offer_ios");
        EXPECT_EQ(offer->GetAttributionProductIDToken(), "tok_ios");
    }
    EXPECT_EQ(offer->ConsumableDataPackage.Item("VirtualCurrency")->Amount(), 1200);
    EXPECT_EQ(offer->ConsumableDataPackage.Item("GPBooster1")->Amount(), 3);
    // The package is the product's own copy.
    offer->ConsumableDataPackage.Item("VirtualCurrency")->Add(1);
    // With a shared reward set this would read 1201.
    EXPECT_EQ(package.Item("VirtualCurrency")->Amount(), 1200);

    EXPECT_EQ(offer->IsCampaign(), defaults.IsCampaign());
    EXPECT_EQ(offer->CanIAPProductPackageShownInStore(),
              defaults.CanIAPProductPackageShownInStore());
    EXPECT_EQ(offer->ProductType(), defaults.ProductType());
    EXPECT_EQ(offer->Description(), defaults.Description());
    EXPECT_EQ(offer->BadgeDescription(), defaults.BadgeDescription());
    EXPECT_EQ(offer->Sprite(), nullptr);
}

TEST(KestrovaIAPProductCatalog, TheShippedCatalogueHoldsTheNamedProducts) {
    engine::RegisterRenderingTypes();  // the products' pictures
    auto* catalog = engine::AssetLibrary::Instance().Load<KestrovaIAPProductCatalog>(
        KestrovaIAPProductCatalog::kAssetKey);
    ASSERT_NE(catalog, nullptr);
    std::set<std::string> ids;
    // Points at a catalogue entry and stays null when no product has the coins id, hence the
    // ASSERT before it is used.
    const IAPProduct<ConsumableData>* coins = nullptr;
    for (const auto& ref : catalog->ProductCatalog()) {
        ASSERT_NE(ref.Get(), nullptr);
        // insert reports false for an id already in the set, which is how a repeated product is
        // caught. The count check further down could not see it, as a set never counts above 1.
        EXPECT_TRUE(ids.insert(ref->ProductID()).second) << "repeated id " << ref->ProductID();
        EXPECT_TRUE(ref->CanIAPProductPackageShownInStore());
        if (ref->ProductID() == ProductIds::kCoins) coins = ref.Get();
    }
    // These four must be present, but further products are allowed.
    for (const char* id : {ProductIds::kSmallPackage, ProductIds::kOneTimePackage,
                           ProductIds::kRemoveAds, ProductIds::kCoins})
        EXPECT_EQ(ids.count(id), 1u) << id;

    ASSERT_NE(coins, nullptr);
    EXPECT_NE(dynamic_cast<const KestrovaIAPSingleProductSO*>(coins), nullptr);
    EXPECT_EQ(coins->ProductType(), sdk::ProductType::Consumable);
    EXPECT_FLOAT_EQ(coins->DefaultPrice(), 1.99f);
    ASSERT_EQ(coins->ConsumableDataPackage.ConsumableItems.size(), 1u);
    EXPECT_EQ(coins->ConsumableDataPackage.Item("VirtualCurrency")->Amount(), 1000);
    EXPECT_NE(coins->Sprite(), nullptr);
}

TEST(IAPProductHelper, ThePriceBeforeADiscountIsWholeOrJustBelowAndNoneAtAFullDiscount) {
    struct Case {
        float discount, price;
        std::optional<float> before;
    };
    // The full price is the price divided by 1 - discount / 100: 5 / 0.5 = 10 and 8 / 0.8 = 10.
    // For 9.99 at 50 the division gives 19.98, and 18.99 is expected, one cent below the whole 19.
    // At 100 the divisor is zero and at 150 it is negative, so no price comes back.
    for (const Case c :
         {Case{50, 5, 10.0f}, Case{50, 9.99f, 18.99f}, Case{0, 4, 4.0f}, Case{20, 8, 10.0f},
          Case{100, 5, std::nullopt}, Case{150, 5, std::nullopt}}) {
        SCOPED_TRACE(std::to_string(c.discount) + "% of " + std::to_string(c.price));
        const auto before = IAPProductHelper::GetPriceBeforeDiscount(c.discount, c.price);
        // Both must agree before either is read; when both are empty there is nothing left to
        // compare.
        ASSERT_EQ(before.has_value(), c.before.has_value());
        if (before) {
            EXPECT_FLOAT_EQ(*before, *c.before);
        }
    }
}

TEST(IAPProductHelper, TheSymbolTableIsExactAndOrdered) {
    const auto& table = IAPProductHelper::CurrencyCodeToSymbolDict();
    // A new row changes this count, and it also belongs in one of the two lists below if its
    // symbol is a plain "$" or the code itself.
    ASSERT_EQ(table.size(), 107u);
    EXPECT_EQ(table.front().first, "SAR");
    EXPECT_EQ(table[2].first, "EUR");
    EXPECT_EQ(table.back().first, "CUP");
    std::set<std::string> codes;
    std::vector<std::string> dollars, themselves;
    for (const auto& [code, symbol] : table) {
        EXPECT_TRUE(codes.insert(code).second) << code;
        EXPECT_FALSE(symbol.empty()) << code;
        if (symbol == "$") dollars.push_back(code);
        if (symbol == code) themselves.push_back(code);
    }
    // Compared as a vector, so these rows must also keep their order in the table. Only an exact
    // "$" counts, which leaves out HK$ and R$.
    EXPECT_EQ(dollars,
              (std::vector<std::string>{"TWD", "USD", "MXN", "BND", "AUD", "CAD", "SGD", "NZD",
                                        "JMD", "COP", "BZD", "TTD", "ARS", "CLP", "UYU", "CUP"}));
    EXPECT_EQ(themselves,
              (std::vector<std::string>{"ISK", "CHF", "RON", "HRK", "THB", "TMT", "RSD"}));

    struct Case {
        const char* code;
        const char* symbol;
    };
    // The lookup minds case: "usd" is not found and comes back unchanged, as does the unknown
    // "XYZ".
    for (const Case& c :
         {Case{"EUR", "€"},    Case{"GBP", "£"},   Case{"JPY", "￥"},   Case{"CNY", "¥"},
          Case{"TRY", "₺"},    Case{"HKD", "HK$"}, Case{"MOP", "MOP$"}, Case{"BRL", "R$"},
          Case{"DOP", "RD$"},  Case{"NIO", "C$"},  Case{"DKK", "kr."},  Case{"NOK", "kr"},
          Case{"SEK", "kr"},   Case{"BGN", "лв."}, Case{"PAB", "B/."},  Case{"PEN", "S/"},
          Case{"VEF", "Bs."},  Case{"BOB", "Bs"},  Case{"PYG", "Gs."},  Case{"XOF", "CFA"},
          Case{"XAF", "FCFA"}, Case{"usd", "usd"}, Case{"XYZ", "XYZ"},  Case{"", ""}})
        EXPECT_EQ(IAPProductHelper::GetCurrencySymbol(c.code), c.symbol) << c.code;
    // The two signs look alike but are different characters, full-width for JPY, so they must not
    // be merged.
    EXPECT_NE(IAPProductHelper::GetCurrencySymbol("JPY"),
              IAPProductHelper::GetCurrencySymbol("CNY"));
}

TEST(IAPProductHelper, TheDefaultPriceTextFollowsTheDeviceCulture) {
    // These two checks run before the scope below changes the culture. A whole price drops its
    // decimals: 5.0 reads $5, not $5.00.
    EXPECT_EQ(IAPProductHelper::DefaultPriceText(4.99f), "$4.99");
    EXPECT_EQ(IAPProductHelper::DefaultPriceText(5.0f), "$5");
    Culture comma;
    comma.name = "de-DE";
    comma.decimalSeparator = ",";
    comma.groupSeparator = ".";
    // From here to the end of the test the decimal mark is a comma. Only the number follows the
    // culture; the dollar sign stays in front.
    CurrentCultureScope scope(comma);
    EXPECT_EQ(IAPProductHelper::DefaultPriceText(4.99f), "$4,99");
}

}  // namespace
}  // namespace pev
