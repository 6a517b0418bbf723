/*
 * Binds the shared package-choice flow to this offer's model and converter, adding the offer type,
 * the popup name and a claim subscription.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "offers/core/package_choice_controller.h"
#include "offers/kinds/pick_one_buy_all/pick_one_buy_all_data_converter.h"
#include "offers/kinds/pick_one_buy_all/pick_one_buy_all_data_model.h"
#include "platform/di/injection.h"

namespace pev {

class PickOneBuyAllController final
    : public PackageChoiceController<PickOneBuyAllDataModel, PickOneBuyAllDataConverter> {
    using Base = PackageChoiceController<PickOneBuyAllDataModel, PickOneBuyAllDataConverter>;

  public:
    PEV_OFFER_KIND_CONTROLLER(PickOneBuyAllController, PickOneBuyAllDataModel,
                              PickOneBuyAllDataConverter)

    const OfferType& GetOfferType() const override;
    std::string PopupName() const override;

    // The handler is moved on to SubscribeClaim. The caller must take the returned Subscription,
    // or the compiler warns.
    [[nodiscard]] Subscription OnPickOneBuyAllPurchaseCompletePopupClaimButtonClick(
        std::function<void()> handler) {
        return SubscribeClaim(std::move(handler));
    }
};

}  // namespace pev
