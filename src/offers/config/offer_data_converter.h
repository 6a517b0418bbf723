#pragma once

#include <memory>
#include <string>
#include <vector>

#include "offers/config/offer_records.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"
#include "purchases/products/kestrova_products.h"

namespace pev {

// How the selection and the views read a kind's frozen configuration.
class IOfferDataConverter {
  public:
    virtual ~IOfferDataConverter() = default;

    virtual bool CanOfferShowStore() = 0;
    virtual std::string GetOfferLocalizedHeaderKey() = 0;
    virtual std::string GetOfferLocalizedSloganKey() = 0;
    // The kind's map-button template.
    virtual const engine::ObjectTemplate* GetOfferMapButtonTemplate() = 0;
    virtual std::vector<OffersDateRangeModel> GetDateRangeList() = 0;
    virtual std::string GetFeatureType() = 0;
    // Adopts the newest configuration and rebuilds the package index; called when the
    // selection considers the kind, never for a running offer restored after a restart.
    virtual void ResetData() = 0;
};

// A kind selling one package per tier.
class IOfferDataConverterSingleProduct {
  public:
    virtual ~IOfferDataConverterSingleProduct() = default;
    virtual DiscountModel GetOfferDiscountModel(int tier) = 0;
    virtual std::shared_ptr<IAPOffersProduct> GetOfferProduct(int tier) = 0;
};

// A kind selling a list of packages per tier; `order` is the index in the list.
class IOfferDataConverterMultipleProduct {
  public:
    virtual ~IOfferDataConverterMultipleProduct() = default;
    virtual DiscountModel GetOfferDiscountModel(int tier, int order) = 0;
    virtual std::shared_ptr<IAPOffersProduct> GetOfferProduct(int tier, int order) = 0;
};

// The base of the kinds' converters: each answers from its provider's current data and
// rebuilds its package index (InitOfferBasesDict) in its constructor and on every reset.
template <class TOfferCurrentDataProvider>
class OfferDataConverter : public IOfferDataConverter {
  public:
    explicit OfferDataConverter(const engine::ObjectTemplate* mapButtonTemplate)
        : _mapButtonTemplate(mapButtonTemplate) {}

    const engine::ObjectTemplate* GetOfferMapButtonTemplate() override {
        return _mapButtonTemplate.Get();
    }

  protected:
    virtual void InitOfferBasesDict(TOfferCurrentDataProvider& currentDataProvider) = 0;

    // The reset every kind implements ResetData with.
    void ResetFrom(TOfferCurrentDataProvider& currentDataProvider) {
        currentDataProvider.SaveToJson();
        InitOfferBasesDict(currentDataProvider);
    }

  private:
    engine::Ref<const engine::ObjectTemplate> _mapButtonTemplate;
};

}  // namespace pev
