#pragma once

#include <memory>
#include <string>

#include "foundation/models/player_data.h"
#include "foundation/models/player_data_synchronizer.h"
#include "offers/core/offer_system_controller.h"
#include "purchases/products/kestrova_products.h"
#include "purchases/shop/in_app_buy_button_listener.h"

namespace pev {

// The buy button of an offer popup: the click analytics first (also when the purchase cannot
// start), "Popup_NoConnection" while the store is not ready, then the purchase context and
// the purchase of the offer's package under its store product. A kind's subclass chooses the
// product and calls SetOfferProduct; it adds its own injection through `Constructor`.
class OffersBuyButtonListener : public InAppBuyButtonListener {
  public:
    void Construct(di::Optional<PopupManager> popupManager,
                   di::Optional<IAPController<PlayerData>> iapController,
                   di::Optional<OfferSystemController> offerSystemController);

    const std::shared_ptr<IAPOffersProduct>& OfferProduct() const { return _offerProduct; }

  protected:
    void OnClickListener() override;
    void SetPriceTextViaLocalizedPrice() override;
    virtual void SendPopupClickEvent();
    void SetEventAnalyticAdditionalParameters();
    void OnPurchaseClicked();

    // The product this button sells: its id and price; "BUY" when none could be made.
    void SetOfferProduct(std::shared_ptr<IAPOffersProduct> product);
    // The source text of the analytics: the kind's section and the active offer's source.
    std::string ActiveOfferSource() const;

    std::shared_ptr<OfferSystemController> OfferSystemController_;
    std::shared_ptr<IAPOffersProduct> _offerProduct;
};

// The claim button of "Popup_Offer_PurchaseComplete_Multiple": the bought kind's claim
// actions close the popups and fly the package. With no bought offer to hand the claim to
// (the offer ended while the purchase was processing) the popups close and the display copy
// catches up with the saved balances, so the granted goods still show.
class OffersPurchaseCompleteButtonListener : public AbstractButtonListener {
  public:
    static constexpr const char* kNoPurchasedOffer =
        "OffersPurchaseCompleteButtonListener | No bought offer to claim; the popups close and "
        "the balances are shown as saved.";

    void Construct(di::Optional<OfferSystemController> offerSystemController,
                   di::Optional<PopupManager> popupManager, std::shared_ptr<PlayerData> playerData,
                   di::WithId<"UIPlayerData", std::shared_ptr<PlayerData>> uiPlayerData,
                   std::shared_ptr<PlayerDataSynchronizer> playerDataSynchronizer);

  protected:
    void OnClickListener() override;

  private:
    std::shared_ptr<OfferSystemController> _offerSystemController;
    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<PlayerData> _uiPlayerData;
    std::shared_ptr<PlayerDataSynchronizer> _playerDataSynchronizer;
};

// The map button's click: the running offer's popup, with the source "map".
class OffersMapButtonListener : public AbstractButtonListener {
  public:
    static constexpr const char* kSource = "map";

    void Construct(di::Optional<PopupManager> popupManager,
                   di::Optional<OfferSystemController> offerSystemController);

  protected:
    void OnClickListener() override;

  private:
    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<OfferSystemController> _offerSystemController;
};

// A buy button for one fixed catalogue product with the base's click.
class OneTimeOfferBuyButtonListener : public InAppBuyButtonListener {
  public:
    engine::Ref<IAPProduct<ConsumableData>> productData;

  protected:
    void OnEnable() override;
};

}  // namespace pev
