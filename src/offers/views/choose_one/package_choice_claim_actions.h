/*
 * Binds the claim button event of two offer kinds to one shared closing sequence. The template
 * overrides the closing and flying steps, and each final class supplies its controller and the
 * subscription method that starts the sequence.
 */
#pragma once

#include "offers/kinds/choose_one/choose_one_controller.h"
#include "offers/kinds/pick_one_buy_all/pick_one_buy_all_controller.h"
#include "offers/views/common/offers_claim_actions.h"

namespace pev {

// After a purchase of one of the packages on the map: every popup closes where the menu
// stands and the package flies into the bars; nothing reopens.
template <class TController, Subscription (TController::*Subscribe)(std::function<void()>)>
class PackageChoiceClaimActions : public OfferKindClaimActions<TController, Subscribe> {
  protected:
    using OfferKindClaimActions<TController, Subscribe>::OfferKindClaimActions;
    // The explicit this is needed because the base depends on the template parameters, so an
    // unqualified name would not be looked up there.
    void ClosePopup() override { this->CloseEveryPopup(); }
    // The empty callback means that nothing follows the landing of the package.
    void PlayInOut() override { this->FlyPurchasedContents({}); }
};

// The subscription method is a template argument, so the event is fixed at compile time.
class ChooseOneOfferAfterPurchaseCompleteClaimActions final
    : public PackageChoiceClaimActions<
          ChooseOneController,
          &ChooseOneController::OnChooseOnePurchaseCompletePopupClaimButtonClick> {
    using Base = PackageChoiceClaimActions<
        ChooseOneController,
        &ChooseOneController::OnChooseOnePurchaseCompletePopupClaimButtonClick>;

  public:
    PEV_OFFER_CLAIM_ACTIONS(ChooseOneOfferAfterPurchaseCompleteClaimActions, ChooseOneController)
};

// Differs from the class above only in its controller and event.
class PickOneBuyAllOfferAfterPurchaseCompleteClaimActions final
    : public PackageChoiceClaimActions<
          PickOneBuyAllController,
          &PickOneBuyAllController::OnPickOneBuyAllPurchaseCompletePopupClaimButtonClick> {
    using Base = PackageChoiceClaimActions<
        PickOneBuyAllController,
        &PickOneBuyAllController::OnPickOneBuyAllPurchaseCompletePopupClaimButtonClick>;

  public:
    PEV_OFFER_CLAIM_ACTIONS(PickOneBuyAllOfferAfterPurchaseCompleteClaimActions,
                            PickOneBuyAllController)
};

}  // namespace pev
