/*
 * Gives the ChooseOne offer its type, built once at first use, and its popup's name; purchase
 * handling is inherited from PackageChoiceController.
 */
#include "offers/kinds/choose_one/choose_one_controller.h"

#include <typeinfo>

#include "offers/core/offer_kind_names.h"
#include "offers/core/offers_popup_names.h"

namespace pev {

const OfferType& ChooseOneController::GetOfferType() const {
    static const OfferType type{typeid(ChooseOneController), OfferKindNames::ChooseOne};
    return type;
}

std::string ChooseOneController::PopupName() const {
    return OffersPopupNames::OffersChooseOnePopupName;
}

}  // namespace pev
