#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/date/date_time_utc_range.h"
#include "foundation/player_data/consumable_data.h"
#include "platform/base/json_fields.h"
#include "purchases/products/product_id.h"

// The attribution tokens sit in offer documents under their own three keys.
template <>
struct pev::json::Codec<pev::AttributionProductIDTokens> {
    static void Write(Json& out, const AttributionProductIDTokens& value) {
        out = Json::object();
        out[AttributionProductIDTokens::kAndroidKey] = value.AndroidToken;
        out[AttributionProductIDTokens::kAmazonKey] = value.AmazonToken;
        out[AttributionProductIDTokens::kIOSKey] = value.IOSToken;
    }
    static bool Read(const Json& in, AttributionProductIDTokens& value, ReadContext& ctx) {
        if (!in.is_object()) return detail::WrongKind(in, "an object", ctx);
        ReadToken(in, AttributionProductIDTokens::kAndroidKey, value.AndroidToken, ctx);
        ReadToken(in, AttributionProductIDTokens::kAmazonKey, value.AmazonToken, ctx);
        ReadToken(in, AttributionProductIDTokens::kIOSKey, value.IOSToken, ctx);
        return true;
    }

  private:
    static void ReadToken(const Json& in, const char* key, std::string& token, ReadContext& ctx) {
        auto it = in.find(key);
        if (it == in.end()) return;
        ctx.PushKey(key);
        detail::ReadValue(*it, token, ctx);
        ctx.Pop();
    }
};

namespace pev {

// One purchasable package's price data.
struct OffersBase {
    pev::ProductID ProductID;
    float DefaultPrice = 0;
    AttributionProductIDTokens AdjustProductIDTokens;
    float DiscountPercentage = 0;

    OffersBase Copy() const { return *this; }

    PEV_JSON_FIELDS(OffersBase, ProductID, DefaultPrice, AdjustProductIDTokens, DiscountPercentage)
};

// A package with the contents granted on purchase.
struct OfferBaseWithConsumableData {
    pev::OffersBase OffersBase;
    pev::ConsumableData ConsumableData;

    OfferBaseWithConsumableData Copy() const {
        OfferBaseWithConsumableData copy;
        copy.OffersBase = OffersBase.Copy();
        copy.ConsumableData = ConsumableData.Copy();
        return copy;
    }

    PEV_JSON_FIELDS(OfferBaseWithConsumableData, OffersBase, ConsumableData)
};

struct OfferBaseWithOrderList {
    std::vector<pev::OffersBase> OfferList;

    OfferBaseWithOrderList Copy() const { return *this; }

    PEV_JSON_FIELDS(OfferBaseWithOrderList, OfferList)
};

// A package's order number is its index in OfferList.
struct OfferBaseWithOrderListAndConsumableData {
    std::vector<OfferBaseWithConsumableData> OfferList;

    OfferBaseWithOrderListAndConsumableData Copy() const {
        OfferBaseWithOrderListAndConsumableData copy;
        copy.OfferList.reserve(OfferList.size());
        for (const auto& offer : OfferList) copy.OfferList.push_back(offer.Copy());
        return copy;
    }

    PEV_JSON_FIELDS(OfferBaseWithOrderListAndConsumableData, OfferList)
};

// The tier (1..4) at which a package or list is sold; 0 when the document names none, so an
// untiered entry is never sold by mistake at tier 1.
struct TieredOffer {
    std::int32_t TierLevel = 0;

    TieredOffer Copy() const { return *this; }

    PEV_JSON_FIELDS(TieredOffer, TierLevel)
};

struct BaseTieredOffer : pev::TieredOffer {
    pev::OffersBase TieredOffer;

    BaseTieredOffer Copy() const { return *this; }

    PEV_JSON_FIELDS_DERIVED(BaseTieredOffer, ::pev::TieredOffer, TieredOffer)
};

// A range whose start is after its end fails the read of the whole document.
struct OffersDateRangeModel {
    DateTimeUtcRange utcDateRange;

    OffersDateRangeModel Copy() const { return *this; }

    PEV_JSON_FIELDS(OffersDateRangeModel, utcDateRange)
};

// The base of every kind's configuration record.
struct OffersCommon {
    std::vector<OffersDateRangeModel> DateRange;
    bool CanShowStore = false;
    std::string PopupHeaderLocalizationKey;
    std::string PopupSloganLocalizationKey;
    std::string FeatureType;

    OffersCommon Copy() const { return *this; }

    PEV_JSON_FIELDS(OffersCommon, DateRange, CanShowStore, PopupHeaderLocalizationKey,
                    PopupSloganLocalizationKey, FeatureType)
};

// What the converters answer about a package's discount; not stored.
struct DiscountModel {
    bool HasDiscount = false;
    float DiscountPercentage = 0;
};

}  // namespace pev
