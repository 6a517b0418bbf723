/*
 * Checks the JSON form of the offer records: which keys are written, in which order, and how they
 * are read back. The texts are compared literally, because stored and downloaded documents depend
 * on these exact names. The last test goes through `CurrentDataProvider::ParseRecord`, where one
 * bad date range makes the whole document fail.
 */
#include "offers/config/offer_records.h"

#include <gtest/gtest.h>

#include <string>

#include "offers/config/current_data_provider.h"

namespace pev {
namespace {

struct DatedOfferConfig : OffersCommon, IHasVersion {
    std::int32_t version = 0;
    int Version() const override { return version; }
    // The macro names the base as well, so the common fields are written first and `version`
    // follows them.
    PEV_JSON_FIELDS_DERIVED(DatedOfferConfig, OffersCommon, version)
};

TEST(OfferRecordsTest, PackagesWriteTheirKeysInDeclarationOrder) {
    BaseTieredOffer tiered;
    tiered.TierLevel = 3;
    tiered.TieredOffer.ProductID.ProductIdAndroid = "a";
    tiered.TieredOffer.ProductID.ProductIdAmazon = "z";
    tiered.TieredOffer.ProductID.ProductIdIOS = "i";
    tiered.TieredOffer.DefaultPrice = 4.99f;
    tiered.TieredOffer.AdjustProductIDTokens.AndroidToken = "ta";
    tiered.TieredOffer.AdjustProductIDTokens.AmazonToken = "tz";
    tiered.TieredOffer.AdjustProductIDTokens.IOSToken = "ti";
    tiered.TieredOffer.DiscountPercentage = 25;
    const std::string text = json::Serialize(tiered);
    // Some keys differ from the member names: `AndroidToken` is written as
    // "AdjustProductIdAndroidToken". The whole number 25 appears as 25.0, while 4.99 is written
    // without the rounding error of a float.
    EXPECT_EQ(text, R"({"TierLevel":3,"TieredOffer":{"ProductID":{"ProductIdAndroid":"a",)"
                    R"("ProductIdAmazon":"z","ProductIdIOS":"i"},"DefaultPrice":4.99,)"
                    R"("AdjustProductIDTokens":{"AdjustProductIdAndroidToken":"ta",)"
                    R"("AdjustProductIdAmazonToken":"tz","AdjustProductIdIOSToken":"ti"},)"
                    R"("DiscountPercentage":25.0}})");

    auto back = json::Deserialize<BaseTieredOffer>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back.Value().TierLevel, 3);
    EXPECT_EQ(back.Value().TieredOffer.AdjustProductIDTokens.IOSToken, "ti");
    EXPECT_EQ(back.Value().TieredOffer.ProductID.ProductIdAmazon, "z");
    EXPECT_FLOAT_EQ(back.Value().TieredOffer.DefaultPrice, 4.99f);
}

TEST(OfferRecordsTest, PackageListsKeepTheirContentsAndOrder) {
    OfferBaseWithOrderListAndConsumableData list;
    // The second entry leaves out "ConsumableData", so a missing key must not make reading fail or
    // drop the entry.
    auto read = json::DeserializeInto(
        R"({"OfferList":[{"OffersBase":{"DefaultPrice":1},"ConsumableData":{"ConsumableItems":[]}},)"
        R"({"OffersBase":{"DefaultPrice":2}}]})",
        list);
    ASSERT_TRUE(read);
    ASSERT_EQ(list.OfferList.size(), 2u);
    EXPECT_FLOAT_EQ(list.OfferList[1].OffersBase.DefaultPrice, 2);
    auto copy = list.Copy();
    // Comparing the texts covers the contents and the order of the copied list in one step.
    EXPECT_EQ(json::Serialize(copy), json::Serialize(list));
    // Searching backwards from position 0 finds a match only at the very start, so this is a test
    // for a prefix.
    EXPECT_EQ(json::Serialize(list).rfind(R"({"OfferList":[{"OffersBase":)", 0), 0u);
}

TEST(OfferRecordsTest, CommonKeysComeBeforeTheKindsOwn) {
    DatedOfferConfig config;
    config.version = 2;
    config.CanShowStore = true;
    config.FeatureType = "Offer";
    // Fields left at their defaults are written too, as an empty list or empty strings.
    EXPECT_EQ(json::Serialize(config),
              R"({"DateRange":[],"CanShowStore":true,"PopupHeaderLocalizationKey":"",)"
              R"("PopupSloganLocalizationKey":"","FeatureType":"Offer","version":2})");
}

TEST(OfferRecordsTest, DateRangesReadAsUtcAndAReversedRangeFailsTheDocument) {
    using Provider = CurrentDataProvider<DatedOfferConfig>;
    auto good = Provider::ParseRecord(
        R"({"DateRange":[{"utcDateRange":{"_start":"01/05/2024 10:00:00",)"
        R"("_end":"08/05/2024 10:00:00","_isRepeating":false}},)"
        R"({"utcDateRange":{"_start":"sometime","_end":"2024-05-08 10:00"}}],"version":3})");
    ASSERT_NE(good, nullptr);
    ASSERT_EQ(good->DateRange.size(), 2u);
    // The day comes first: 01/05/2024 is the first of May, and 10:00 UTC on that day is
    // 1714557600. Reading the month first or using local time would give another number.
    EXPECT_EQ(good->DateRange[0].utcDateRange.Start().ToUnixSeconds(), 1714557600);
    EXPECT_EQ(good->DateRange[1].utcDateRange.Start().ToUnixSeconds(), 0);  // unreadable: 1970

    // The first range is valid and the second starts on 9 May but ends on 8 May. No part of the
    // document is kept, not even the valid range.
    auto reversed = Provider::ParseRecord(
        R"({"DateRange":[{"utcDateRange":{"_start":"01/05/2024 10:00:00",)"
        R"("_end":"08/05/2024 10:00:00"}},{"utcDateRange":{"_start":"09/05/2024 10:00:00",)"
        R"("_end":"08/05/2024 10:00:00"}}],"version":3})");
    EXPECT_EQ(reversed, nullptr);
}

}  // namespace
}  // namespace pev
