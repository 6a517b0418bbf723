#pragma once

#include "offers/core/offers_popup_names.h"
#include "offers/kinds/buy_one_get_two/buy_one_get_two_controller.h"
#include "offers/views/common/offers_claim_actions.h"

namespace pev {

// After the package's purchase on the map: every popup closes and the menu goes to the map
// page; the package flies, and when it has landed the popup opens again with the free
// rewards unlocking.
class BuyOneGetTwoOfferAfterPurchaseCompleteClaimActions final
    : public OfferKindClaimActions<
          BuyOneGetTwoController,
          &BuyOneGetTwoController::OnBuyOneGetTwoPurchaseCompletePopupClaimButtonClick> {
    using Base = OfferKindClaimActions<
        BuyOneGetTwoController,
        &BuyOneGetTwoController::OnBuyOneGetTwoPurchaseCompletePopupClaimButtonClick>;

  public:
    PEV_OFFER_CLAIM_ACTIONS(BuyOneGetTwoOfferAfterPurchaseCompleteClaimActions,
                            BuyOneGetTwoController)

  protected:
    void PlayInOut() override {
        FlyPurchasedContents([this] { OpenPopup(); });
    }
    void OpenPopup() override {
        if (services().popupManager)
            services().popupManager->OpenPopup(OffersPopupNames::OffersBuyOneGetTwoPopupName, true);
    }
};

}  // namespace pev
