#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "offers/core/offer_kind_controller.h"
#include "offers/kinds/enchanted_path/enchanted_path_data.h"
#include "offers/kinds/enchanted_path/enchanted_path_data_model.h"
#include "platform/di/injection.h"

namespace pev {

// A path of free and paid steps walked one at a time; purchases never end the offer.
class EnchantedPathController final
    : public OfferKindController<EnchantedPathDataModel, EnchantedPathDataConverter> {
    using Base = OfferKindController<EnchantedPathDataModel, EnchantedPathDataConverter>;

  public:
    PEV_OFFER_KIND_CONTROLLER(EnchantedPathController, EnchantedPathDataModel,
                              EnchantedPathDataConverter)

    const OfferType& GetOfferType() const override;
    bool CanPurchaseSucceeded(const std::string& productID) override;
    void OnPurchaseSucceededActions() override;
    std::string PopupName() const override;
    void Reset() override;
    // While it runs, whatever was bought.
    bool IsAvailable() override;

    // The store id of step `orderNumber` when it is paid, else "".
    std::string GetOfferProductID(int orderNumber) const;

    [[nodiscard]] Subscription OnEnchantedPathPurchaseCompletePopupClaimButtonClick(
        std::function<void()> handler) {
        return SubscribeClaim(std::move(handler));
    }
};

}  // namespace pev
