#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "offers/config/current_data_provider.h"
#include "offers/core/kind_data_converter.h"
#include "offers/kinds/buy_one_get_two/buy_one_get_two_offer_base.h"
#include "platform/di/injection.h"
#include "purchases/products/kestrova_products.h"
#include "startup/remote_data/remote_service_data_initializer.h"

namespace pev {

// Keeps the cache "bogtdj" up to date with a higher remote version of "BuyOneGetTwoData".
class BuyOneGetTwoInitializer : public RemoteServiceDataInitializer<BuyOneGetTwoOfferBase> {
  public:
    PEV_INJECT(BuyOneGetTwoInitializer, PathData pathData)
        : RemoteServiceDataInitializer(std::move(pathData)) {}
};

// The configuration the running buy-one-get-two offer was started with ("bogtdjx").
class BuyOneGetTwoCurrentDataProvider : public CurrentDataProvider<BuyOneGetTwoOfferBase> {
  public:
    PEV_INJECT(BuyOneGetTwoCurrentDataProvider, PathData pathData)
        : CurrentDataProvider(pathData) {}
};

class IAPBuyOneGetTwoOfferProductSO : public IAPOffersProduct {};

// The paid package and the free rewards of each tier.
class BuyOneGetTwoDataConverter final : public KindDataConverter<BuyOneGetTwoCurrentDataProvider>,
                                        public IOfferDataConverterSingleProduct {
  public:
    BuyOneGetTwoDataConverter(std::shared_ptr<BuyOneGetTwoCurrentDataProvider> provider,
                              const engine::ObjectTemplate* mapButtonTemplate);

    const OfferBaseWithConsumableData* GetOfferData(int tierLevel) const;
    std::shared_ptr<IAPOffersProduct> GetOfferProduct(int tierLevel) override;
    DiscountModel GetOfferDiscountModel(int tierLevel) override;
    // Free reward `order` of the tier, or null.
    const BuyOneGetTwoOfferFreeConsumableModel* GetBuyOneGetTwoFreeData(int tierLevel,
                                                                        int order) const;

  protected:
    void InitOfferBasesDict(BuyOneGetTwoCurrentDataProvider& currentDataProvider) override;

  private:
    std::map<int, OfferBaseWithConsumableData> _buyOneGetTwoBasesDict;
    std::map<int, std::vector<BuyOneGetTwoOfferFreeConsumableModel>> _buyOneGetTwoFreeDictionary;
};

}  // namespace pev
