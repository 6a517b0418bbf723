/*
 * Binds the ChooseOne model and converter to the shared package-choice rules and adds the offer's
 * identity and claim subscription.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "offers/core/package_choice_controller.h"
#include "offers/kinds/choose_one/choose_one_data_converter.h"
#include "offers/kinds/choose_one/choose_one_data_model.h"
#include "platform/di/injection.h"

namespace pev {

// A product is accepted if it belongs to any package of the current tier, so packages need no
// order number at purchase.
class ChooseOneController final
    : public PackageChoiceController<ChooseOneDataModel, ChooseOneDataConverter> {
    using Base = PackageChoiceController<ChooseOneDataModel, ChooseOneDataConverter>;

  public:
    PEV_OFFER_KIND_CONTROLLER(ChooseOneController, ChooseOneDataModel, ChooseOneDataConverter)

    const OfferType& GetOfferType() const override;
    std::string PopupName() const override;

    [[nodiscard]] Subscription OnChooseOnePurchaseCompletePopupClaimButtonClick(
        std::function<void()> handler) {
        return SubscribeClaim(std::move(handler));
    }
};

}  // namespace pev
