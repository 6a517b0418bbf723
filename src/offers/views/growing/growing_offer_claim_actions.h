#pragma once

#include "offers/kinds/growing/growing_controller.h"
#include "offers/views/common/offers_claim_actions.h"

namespace pev {

// After a growing purchase on the map: every popup closes and the menu goes to the map page;
// the package flies, and when it has landed the screen opens again on the next step.
class GrowingOfferAfterPurchaseCompleteClaimActions final
    : public OfferKindClaimActions<
          GrowingController, &GrowingController::OnGrowingPurchaseCompletePopupClaimButtonClick> {
    using Base =
        OfferKindClaimActions<GrowingController,
                              &GrowingController::OnGrowingPurchaseCompletePopupClaimButtonClick>;

  public:
    PEV_OFFER_CLAIM_ACTIONS(GrowingOfferAfterPurchaseCompleteClaimActions, GrowingController)

  protected:
    void PlayInOut() override {
        FlyPurchasedContents([this] { OpenPopup(); });
    }
    void OpenPopup() override;
};

}  // namespace pev
