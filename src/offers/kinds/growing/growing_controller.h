#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "offers/core/offer_kind_controller.h"
#include "offers/kinds/growing/growing_data.h"
#include "offers/kinds/growing/growing_data_model.h"
#include "platform/di/injection.h"

namespace pev {

// Sells the start tier's series one package after another; done when all are bought. The
// series stays the start tier's even after the first purchase raises the tier.
class GrowingController final : public OfferKindController<GrowingDataModel, GrowingDataConverter> {
    using Base = OfferKindController<GrowingDataModel, GrowingDataConverter>;

  public:
    PEV_OFFER_KIND_CONTROLLER(GrowingController, GrowingDataModel, GrowingDataConverter)

    const OfferType& GetOfferType() const override;
    bool CanPurchaseSucceeded(const std::string& productID) override;
    void OnPurchaseSucceededActions() override;
    std::string PopupName() const override;
    void Reset() override;
    void OnOfferAnimationDone() override { onAnimationDone_.Invoke(); }

    // The number of packages in the start tier's series.
    int GetCurrentTierGrowingOfferProductCount() const;

    [[nodiscard]] Subscription OnAnimationDone(std::function<void()> handler) {
        return onAnimationDone_.Subscribe(std::move(handler));
    }
    [[nodiscard]] Subscription OnGrowingPurchaseCompletePopupClaimButtonClick(
        std::function<void()> handler) {
        return SubscribeClaim(std::move(handler));
    }

  private:
    Event<> onAnimationDone_;
};

}  // namespace pev
