/*
 * Gives the shared package-choice controller this offer's type and popup name.
 */
#include "offers/kinds/pick_one_buy_all/pick_one_buy_all_controller.h"

#include <typeinfo>

#include "offers/core/offer_kind_names.h"
#include "offers/core/offers_popup_names.h"

namespace pev {

// Built once, on the first call, so the returned reference stays valid afterwards.
const OfferType& PickOneBuyAllController::GetOfferType() const {
    static const OfferType type{typeid(PickOneBuyAllController), OfferKindNames::PickOneBuyAll};
    return type;
}

std::string PickOneBuyAllController::PopupName() const {
    return OffersPopupNames::OffersPickOnePopupName;
}

}  // namespace pev
