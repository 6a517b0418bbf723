#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "offers/core/offer_kind_controller.h"
#include "offers/kinds/buy_one_get_two/buy_one_get_two_data.h"
#include "offers/kinds/buy_one_get_two/buy_one_get_two_data_model.h"
#include "platform/di/injection.h"

namespace pev {

// One paid package, then two free rewards unlocked by the popup's animation; only their claim
// ends the offer.
class BuyOneGetTwoController final
    : public OfferKindController<BuyOneGetTwoDataModel, BuyOneGetTwoDataConverter> {
    using Base = OfferKindController<BuyOneGetTwoDataModel, BuyOneGetTwoDataConverter>;

  public:
    PEV_OFFER_KIND_CONTROLLER(BuyOneGetTwoController, BuyOneGetTwoDataModel,
                              BuyOneGetTwoDataConverter)

    const OfferType& GetOfferType() const override;
    bool CanPurchaseSucceeded(const std::string& productID) override;
    void OnPurchaseSucceededActions() override;
    std::string PopupName() const override;
    void Reset() override;
    void OnOfferAnimationDone() override { _model->OnBuyOneGetTwoAnimationDone(); }
    // The popup has granted the free rewards.
    void OnBuyOneGetTwoFreeConsumableClaimed() { _model->OnBuyOneGetTwoFreeConsumableClaimed(); }

    [[nodiscard]] Subscription OnBuyOneGetTwoPurchaseCompletePopupClaimButtonClick(
        std::function<void()> handler) {
        return SubscribeClaim(std::move(handler));
    }
};

}  // namespace pev
