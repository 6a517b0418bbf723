#pragma once

#include <map>
#include <memory>

#include "offers/core/kind_data_converter.h"
#include "offers/kinds/traditional/traditional_current_data_provider.h"

namespace pev {

// The Traditional configuration by tier: one package per tier level.
class TraditionalDataConverter final : public KindDataConverter<TraditionalCurrentDataProvider>,
                                       public IOfferDataConverterSingleProduct {
  public:
    static constexpr const char* kNoPackage =
        "TraditionalDataConverter | The configuration has no package for tier {0}.";
    static constexpr const char* kRepeatedTier =
        "TraditionalDataConverter | Tier level {0} is listed twice; the first entry is used.";

    TraditionalDataConverter(
        std::shared_ptr<TraditionalCurrentDataProvider> traditionalCurrentDataProvider,
        const engine::ObjectTemplate* mapButtonTemplate);

    DiscountModel GetOfferDiscountModel(int tierLevel) override;
    // A new product at every call; null (logged) for a tier without a package.
    std::shared_ptr<IAPOffersProduct> GetOfferProduct(int tierLevel) override;

    // The package of the tier, or null.
    const OfferBaseWithConsumableData* GetOfferData(int tierLevel) const;

  protected:
    void InitOfferBasesDict(TraditionalCurrentDataProvider& currentDataProvider) override;

  private:
    std::map<int, OfferBaseWithConsumableData> _traditionalBasesDict;
};

}  // namespace pev
