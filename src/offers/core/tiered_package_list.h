#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "offers/config/offer_records.h"
#include "offers/core/kind_data_converter.h"
#include "offers/core/offer_discount.h"
#include "offers/core/tier_list_check.h"
#include "platform/engine/debug.h"

namespace pev {

// A tier's packages in display order; a package's order number is its index.
struct TieredPackageList : TieredOffer {
    OfferBaseWithOrderListAndConsumableData OfferBase;

    PEV_JSON_FIELDS_DERIVED(TieredPackageList, ::pev::TieredOffer, OfferBase)
};

// One entry per tier level, each with at least `minPackages` packages (the kind's screen
// shows that many).
inline std::optional<std::string> TieredPackageListProblem(
    const std::vector<TieredPackageList>& list, const char* listKey, std::size_t minPackages) {
    if (auto problem = TierListProblem(list, listKey)) return problem;
    for (const auto& entry : list) {
        if (entry.OfferBase.OfferList.size() < minPackages)
            return fmt::format("\"{0}\" tier level {1} has {2} packages, fewer than {3}", listKey,
                               entry.TierLevel, entry.OfferBase.OfferList.size(), minPackages);
    }
    return std::nullopt;
}

// The converter of the kinds that sell a list of packages per tier (choose one, pick one buy
// all, growing). The record gives its tier list through TierList().
template <class TOfferCurrentDataProvider>
class TieredPackageListConverter : public KindDataConverter<TOfferCurrentDataProvider>,
                                   public IOfferDataConverterMultipleProduct {
  public:
    static constexpr const char* kNoPackage =
        "{0} | The configuration has no package {2} for tier {1}.";
    static constexpr const char* kRepeatedTier =
        "{0} | Tier level {1} is listed twice; the first entry is used.";

    using KindDataConverter<TOfferCurrentDataProvider>::KindDataConverter;

    // Package `orderNumber` of the tier, or null.
    const OfferBaseWithConsumableData* GetOfferData(int tierLevel, int orderNumber) const {
        auto it = _basesDict.find(tierLevel);
        if (it == _basesDict.end() || orderNumber < 0 ||
            orderNumber >= static_cast<int>(it->second.OfferList.size()))
            return nullptr;
        return &it->second.OfferList[static_cast<std::size_t>(orderNumber)];
    }
    // A new product at every call; null (logged) for a package the tier lacks.
    std::shared_ptr<IAPOffersProduct> GetOfferProduct(int tierLevel, int orderNumber) override {
        const auto* package = GetOfferData(tierLevel, orderNumber);
        if (!package) {
            engine::Debug::LogError(fmt::format(kNoPackage, Name(), tierLevel, orderNumber));
            return nullptr;
        }
        return MakeOfferProduct(*package);
    }
    // A new product for every package of the tier, in order; empty for an unknown tier.
    std::vector<std::shared_ptr<IAPOffersProduct>> GetOfferProductList(int tierLevel) const {
        std::vector<std::shared_ptr<IAPOffersProduct>> products;
        auto it = _basesDict.find(tierLevel);
        if (it == _basesDict.end()) return products;
        for (const auto& package : it->second.OfferList)
            products.push_back(MakeOfferProduct(package));
        return products;
    }
    DiscountModel GetOfferDiscountModel(int tierLevel, int orderNumber) override {
        const auto* package = GetOfferData(tierLevel, orderNumber);
        return MakeDiscountModel(package ? package->OffersBase.DiscountPercentage : 0.0f);
    }

  protected:
    // The converter's class name, for its log lines.
    virtual const char* Name() const = 0;

    void InitOfferBasesDict(TOfferCurrentDataProvider& currentDataProvider) override {
        _basesDict.clear();
        for (const auto& entry : currentDataProvider.GetCurrentData().TierList()) {
            if (!_basesDict.emplace(entry.TierLevel, entry.OfferBase.Copy()).second)
                engine::Debug::LogError(fmt::format(kRepeatedTier, Name(), entry.TierLevel));
        }
    }

  private:
    std::map<int, OfferBaseWithOrderListAndConsumableData> _basesDict;
};

}  // namespace pev
