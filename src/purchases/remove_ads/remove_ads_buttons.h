#pragma once

#include <memory>
#include <string>

#include "foundation/models/player_data.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/text.h"
#include "purchases/products/iap_product.h"
#include "purchases/store/iap_controller.h"
#include "ui/buttons/settings/settings_buttons.h"
#include "ui/popup/popup.h"
#include "ui/popup/popup_manager.h"
#include "ui/toolkit/abstract_button_listener.h"

namespace pev {

// The buy button of the single remove-ads popup: buys its own product; a success replaces the
// popup by the purchase-complete popup, whose close brings the retry popup back.
class RemoveAdsBuyButtonListener : public AbstractButtonListener {
  public:
    static constexpr const char* kDefaultPriceFormat = "{0} $";
    static constexpr const char* kRemoveAdsPopup = "Popup_RemoveAds";
    static constexpr const char* kPurchaseCompletePopup = "Popup_PurchaseCompleteSingle_Simple";
    static constexpr const char* kRetryPopup = "Popup_RetryLevel";
    static constexpr const char* kFailedPopup = "Popup_PurchaseFailed";
    static constexpr const char* kPurchaseFailed = "Remove ads purchase failed";

    engine::Ref<IAPProduct<ConsumableData>> removeAdsProduct;
    engine::Ref<Popup> purchaseCompletedPopup;

    const engine::Ref<engine::Text>& PriceText() const { return _priceText; }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnClickListener() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<PopupManager> popupManager,
                   std::shared_ptr<IAPController<PlayerData>> iapController);
    void Subscribe();
    bool IsOwnProduct(const IAPControllerBase::ProductPtr& product) const;
    void OnPurchaseSucceeded(const IAPControllerBase::ProductPtr& product);
    void OnPurchaseFailed(const IAPControllerBase::ProductPtr& product);

    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<IAPController<PlayerData>> _iapController;
    engine::Ref<engine::Text> _priceText;
    Subscription _succeeded;
    Subscription _failed;
    // Kept by the popup manager, not by this button: the purchase-complete popup's close is
    // seen after the remove-ads popup (and so this button) is gone.
    std::shared_ptr<Subscription> _completeClosed;
};

// Closes a remove-ads offer towards the retry popup of the lost level.
class RemoveAdsCloseButtonListener : public PopupButtonListener {
  public:
    static constexpr const char* kRetryPopup = "Popup_RetryLevel";

  protected:
    void OnClickListener() override;
};

// The campaign's map button: opens the campaign popup.
class RemoveAdsCampaignButtonListener : public PopupButtonListener {
  public:
    static constexpr const char* kCampaignPopup = "Popup_RemoveAdsCampaign";

  protected:
    void OnClickListener() override;
};

}  // namespace pev
