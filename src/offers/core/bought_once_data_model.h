/*
 * Saved state for kinds that are finished by a single purchase. Both operations take a copy of the
 * model before changing it and hand the new and old states to the base class.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "offers/state/offer_type_data_model.h"
#include "offers/state/offers_state_models.h"

namespace pev {

// The kinds whose first accepted purchase ends the offer: the shared fields only.
template <class Derived>
class BoughtOnceDataModel : public OfferTypeDataModel<Derived> {
  public:
    // The cast is valid only when Derived names the class that inherits from this template; the
    // copy then includes Derived's own fields.
    Derived Copy() const { return static_cast<const Derived&>(*this); }

    void ResetData(OffersDataModel& offersDataModel,
                   OffersNotificationDataModel& offersNotificationDataModel, std::string_view type,
                   std::int64_t startUnixSecond, std::int64_t finishUnixSecond) override {
        const Derived backup = Copy();
        OfferTypeDataModel<Derived>::ResetData(offersDataModel, offersNotificationDataModel,
                                               static_cast<Derived&>(*this), backup, type,
                                               startUnixSecond, finishUnixSecond);
    }
    void OnPurchaseSuccess() override {
        // Must be taken before the flag is set, or old and new state would look alike.
        const Derived backup = Copy();
        this->_purchased = true;
        this->OnChangedInvoke(static_cast<Derived&>(*this), backup);
    }
};

}  // namespace pev
