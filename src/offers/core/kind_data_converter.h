#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "offers/config/offer_data_converter.h"
#include "purchases/products/kestrova_products.h"

namespace pev {

// A package of a kind's configuration as a product: a new one at every call.
inline std::shared_ptr<IAPOffersProduct> MakeOfferProduct(const OffersBase& price,
                                                          const ConsumableData& contents) {
    return IAPOffersProduct::CreateInstance(price.ProductID, price.DefaultPrice,
                                            price.AdjustProductIDTokens, contents);
}
inline std::shared_ptr<IAPOffersProduct> MakeOfferProduct(
    const OfferBaseWithConsumableData& package) {
    return MakeOfferProduct(package.OffersBase, package.ConsumableData);
}

// What every kind's converter answers straight from its frozen record; the kind builds its
// package index (InitOfferBasesDict) here at construction and at every reset.
template <class TOfferCurrentDataProvider>
class KindDataConverter : public OfferDataConverter<TOfferCurrentDataProvider> {
  public:
    KindDataConverter(std::shared_ptr<TOfferCurrentDataProvider> currentDataProvider,
                      const engine::ObjectTemplate* mapButtonTemplate)
        : OfferDataConverter<TOfferCurrentDataProvider>(mapButtonTemplate),
          _currentDataProvider(std::move(currentDataProvider)) {}

    bool CanOfferShowStore() override { return Current().CanShowStore; }
    std::string GetOfferLocalizedHeaderKey() override {
        return Current().PopupHeaderLocalizationKey;
    }
    std::string GetOfferLocalizedSloganKey() override {
        return Current().PopupSloganLocalizationKey;
    }
    void ResetData() override { this->ResetFrom(*_currentDataProvider); }
    std::vector<OffersDateRangeModel> GetDateRangeList() override { return Current().DateRange; }
    std::string GetFeatureType() override { return Current().FeatureType; }

  protected:
    // The leaf converter calls it from its constructor, once its own members exist.
    void BuildIndex() { this->InitOfferBasesDict(*_currentDataProvider); }
    const auto& Current() const { return _currentDataProvider->GetCurrentData(); }

    std::shared_ptr<TOfferCurrentDataProvider> _currentDataProvider;
};

}  // namespace pev
