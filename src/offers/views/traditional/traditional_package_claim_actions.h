#pragma once

#include "offers/kinds/traditional/traditional_controller.h"
#include "offers/views/common/offers_claim_actions.h"

namespace pev {

// After a Traditional purchase on the map: every popup closes where the menu stands, and the
// package flies into the bars; nothing reopens (the offer is sold out).
class TraditionalPackageAfterPurchaseCompleteClaimActions final
    : public OfferKindClaimActions<
          TraditionalController,
          &TraditionalController::OnTraditionalPurchaseCompletePopupClaimButtonClick> {
    using Base = OfferKindClaimActions<
        TraditionalController,
        &TraditionalController::OnTraditionalPurchaseCompletePopupClaimButtonClick>;

  public:
    PEV_OFFER_CLAIM_ACTIONS(TraditionalPackageAfterPurchaseCompleteClaimActions,
                            TraditionalController)

  protected:
    void ClosePopup() override { CloseEveryPopup(); }
    void PlayInOut() override { FlyPurchasedContents({}); }
};

}  // namespace pev
