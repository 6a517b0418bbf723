/*
 * Reopens the growing popup once the package has landed, then reports the animation's end to the
 * controller.
 */
#include "offers/views/growing/growing_offer_claim_actions.h"

#include "offers/core/offers_popup_names.h"

namespace pev {

void GrowingOfferAfterPurchaseCompleteClaimActions::OpenPopup() {
    if (services().popupManager)
        services().popupManager->OpenPopup(OffersPopupNames::OffersGrowingPopupName, true);
    if (_controller) _controller->OnOfferAnimationDone();
}

}  // namespace pev
