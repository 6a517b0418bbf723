/*
 * Joins the kind's saved model and its tier configuration in one controller that plugs into the
 * shared offer base through overrides. A bought product is matched against the package of the
 * current tier, and a purchase is recorded both in the shared offer record and in the kind's own
 * model.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "offers/core/offer_kind_controller.h"
#include "offers/kinds/traditional/traditional_data_converter.h"
#include "offers/kinds/traditional/traditional_data_model.h"
#include "platform/di/injection.h"

namespace pev {

// One package per tier, sold once: the first purchase ends the offer.
class TraditionalController final
    : public OfferKindController<TraditionalDataModel, TraditionalDataConverter> {
    using Base = OfferKindController<TraditionalDataModel, TraditionalDataConverter>;

  public:
    // Takes the same model and converter as the Base alias; change them together.
    PEV_OFFER_KIND_CONTROLLER(TraditionalController, TraditionalDataModel, TraditionalDataConverter)

    const OfferType& GetOfferType() const override;
    bool CanPurchaseSucceeded(const std::string& productID) override;
    void OnPurchaseSucceededActions() override;
    std::string PopupName() const override;

    [[nodiscard]] Subscription OnTraditionalPurchaseCompletePopupClaimButtonClick(
        std::function<void()> handler) {
        return SubscribeClaim(std::move(handler));
    }
};

}  // namespace pev
