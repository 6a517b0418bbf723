#pragma once

#include <memory>

#include "offers/kinds/enchanted_path/enchanted_path_controller.h"
#include "offers/views/common/offers_claim_actions.h"

namespace pev {

// After a paid step's purchase on the map: the purchase-complete popup closes, the path popup
// beneath comes back, and once it is enabled again it hears the offer-claimed event and
// shifts (the bought step's rewards fly from its window then; nothing flies here).
class EnchantedPathAfterPurchaseCompleteClaimActions final
    : public OfferKindClaimActions<
          EnchantedPathController,
          &EnchantedPathController::OnEnchantedPathPurchaseCompletePopupClaimButtonClick> {
    using Base = OfferKindClaimActions<
        EnchantedPathController,
        &EnchantedPathController::OnEnchantedPathPurchaseCompletePopupClaimButtonClick>;

  public:
    static constexpr double kReOpenDelaySeconds = 0.1;
    // The path popup comes back after the purchase-complete popup's pop-out; past this the
    // event is raised anyway, so the progress never waits for a popup that will not come.
    static constexpr double kReShowTimeoutSeconds = 2.0;
    static constexpr const char* kNoReShow =
        "EnchantedPathAfterPurchaseCompleteClaimActions | The path popup was not shown again "
        "within 2 s; the claim is told anyway.";

    PEV_OFFER_CLAIM_ACTIONS(EnchantedPathAfterPurchaseCompleteClaimActions, EnchantedPathController)
    ~EnchantedPathAfterPurchaseCompleteClaimActions() override { *alive_ = false; }

  protected:
    void ClosePopup() override;
    void PlayInOut() override {}
    void OpenPopup() override;

  private:
    void WaitForReOpenPopup();
    bool IsPathPopupShown() const;

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace pev
