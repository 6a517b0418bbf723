#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "offers/config/offer_data_converter.h"
#include "offers/kinds/traditional/traditional_current_data_provider.h"

namespace pev {

// The Traditional configuration by tier: one package per tier level.
class TraditionalDataConverter final : public OfferDataConverter<TraditionalCurrentDataProvider>,
                                       public IOfferDataConverterSingleProduct {
  public:
    static constexpr const char* kNoPackage =
        "TraditionalDataConverter | The configuration has no package for tier {0}.";
    static constexpr const char* kRepeatedTier =
        "TraditionalDataConverter | Tier level {0} is listed twice; the first entry is used.";

    TraditionalDataConverter(
        std::shared_ptr<TraditionalCurrentDataProvider> traditionalCurrentDataProvider,
        const engine::ObjectTemplate* mapButtonTemplate);

    bool CanOfferShowStore() override;
    std::string GetOfferLocalizedHeaderKey() override;
    std::string GetOfferLocalizedSloganKey() override;
    void ResetData() override;
    std::vector<OffersDateRangeModel> GetDateRangeList() override;
    std::string GetFeatureType() override;
    DiscountModel GetOfferDiscountModel(int tierLevel) override;
    // A new product at every call; null (logged) for a tier without a package.
    std::shared_ptr<IAPOffersProduct> GetOfferProduct(int tierLevel) override;

    // The package of the tier, or null.
    const OfferBaseWithConsumableData* GetOfferData(int tierLevel) const;

  protected:
    void InitOfferBasesDict(TraditionalCurrentDataProvider& currentDataProvider) override;

  private:
    const TraditionalOfferBase& Current() const {
        return _traditionalCurrentDataProvider->GetCurrentData();
    }

    std::shared_ptr<TraditionalCurrentDataProvider> _traditionalCurrentDataProvider;
    std::map<int, OfferBaseWithConsumableData> _traditionalBasesDict;
};

}  // namespace pev
