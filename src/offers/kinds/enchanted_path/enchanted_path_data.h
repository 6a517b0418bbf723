#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "offers/config/current_data_provider.h"
#include "offers/core/kind_data_converter.h"
#include "offers/kinds/enchanted_path/enchanted_path_data_model.h"
#include "offers/kinds/enchanted_path/enchanted_path_offer_base.h"
#include "platform/di/injection.h"
#include "purchases/products/kestrova_products.h"
#include "startup/remote_data/remote_service_data_initializer.h"

namespace pev {

// Keeps the cache "epdj" up to date with a higher remote version of "EnchantedPathData".
class EnchantedPathInitializer : public RemoteServiceDataInitializer<EnchantedPathOfferBase> {
  public:
    PEV_INJECT(EnchantedPathInitializer, PathData pathData)
        : RemoteServiceDataInitializer(std::move(pathData)) {}
};

// The configuration the running enchanted path was started with ("epdjx").
class EnchantedPathCurrentDataProvider : public CurrentDataProvider<EnchantedPathOfferBase> {
  public:
    PEV_INJECT(EnchantedPathCurrentDataProvider, PathData pathData)
        : CurrentDataProvider(pathData) {}
};

class IAPEnchantedPathOfferProductSO : public IAPOffersProduct {};

// The path by start tier, its endless tail, and the paid steps by tier.
class EnchantedPathDataConverter final : public KindDataConverter<EnchantedPathCurrentDataProvider>,
                                         public IOfferDataConverterSingleProduct {
  public:
    EnchantedPathDataConverter(std::shared_ptr<EnchantedPathCurrentDataProvider> provider,
                               std::shared_ptr<EnchantedPathDataModel> enchantedPathDataModel,
                               const engine::ObjectTemplate* mapButtonTemplate);

    // Step `stepNumber` of the path of the model's start tier, into the tail beyond its end;
    // null when there is none.
    const EnchantedPathOfferTierModel* GetOfferStep(int stepNumber) const;
    // Always three: the step and the two after it.
    std::vector<const EnchantedPathOfferTierModel*> GetOfferSteps(int stepNumber) const;
    const EnchantedPathOfferTierModel* GetOfferData(int stepNumber) const {
        return GetOfferStep(stepNumber);
    }
    // The product of the `tierLevel`-th paid step of the path; null (logged) without one.
    std::shared_ptr<IAPOffersProduct> GetOfferProduct(int tierLevel) override;
    DiscountModel GetOfferDiscountModel(int tierLevel) override;
    const std::vector<engine::Color>& GetEnchantedPathStepBgColorsList() const {
        return Current().StepBgColorsList;
    }

  protected:
    void InitOfferBasesDict(EnchantedPathCurrentDataProvider& currentDataProvider) override;

  private:
    const EnchantedPathOfferTierModel* PaidStep(int tierLevel) const;

    std::shared_ptr<EnchantedPathDataModel> _enchantedPathDataModel;
    std::vector<EnchantedPathOfferTierModel> _enchantedPathBasesList;
    EnchantedPathLayout _layout;
};

}  // namespace pev
