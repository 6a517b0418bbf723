#pragma once

#include <memory>
#include <string>
#include <utility>

#include "offers/core/offer_kind_controller.h"

namespace pev {

// The kinds that show the current tier's packages side by side and end at the first accepted
// purchase of any of them (the buy-all bundle is one package like the others).
template <class TModel, class TConverter>
class PackageChoiceController : public OfferKindController<TModel, TConverter> {
    using Base = OfferKindController<TModel, TConverter>;

  public:
    using Base::Base;

    bool CanPurchaseSucceeded(const std::string& productID) override {
        return Base::SellsProduct(
            this->_converter->GetOfferProductList(this->_tierManager->TierLevel()), productID);
    }
    void OnPurchaseSucceededActions() override {
        this->offersDataModel->SetPurchased(true);
        this->_model->OnPurchaseSuccess();
    }
};

}  // namespace pev
