#pragma once

#include <memory>
#include <string>

#include "foundation/models/player_data.h"
#include "platform/di/injection.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/text.h"
#include "purchases/store/iap_controller.h"
#include "ui/popup/popup_manager.h"
#include "ui/toolkit/abstract_button_listener.h"

namespace pev {

// The base of every buy button: shows the product's price and starts its purchase. The price
// is written once, when the product is set: the store's price when the store is ready then,
// else the catalogue's default price; it does not change when the store becomes ready later.
class InAppBuyButtonListener : public AbstractButtonListener {
  public:
    using ProductPtr = IAPControllerBase::ProductPtr;
    static constexpr const char* kNoConnectionPopup = "Popup_NoConnection";
    static constexpr const char* kNoProduct =
        "InAppBuyButtonListener | No product is set on this button; nothing is bought.";

    engine::Ref<engine::Text> priceText;
    std::string productID;

    void SetProduct(ProductPtr product, float price);
    // By id only: the price of that catalogue product, "BUY" for an id it lacks. The product
    // itself is not set; buttons of this form buy by id in their own click.
    void SetProduct(const std::string& id);

    const ProductPtr& Product() const { return _product; }
    float InAppDefaultPrice() const { return _inAppDefaultPrice; }

  protected:
    void OnClickListener() override;
    virtual void SetPriceTextViaDefaultPrice();
    virtual void SetPriceTextViaLocalizedPrice();

    void SetPriceText();
    void SetText(const std::string& text);

    std::shared_ptr<PopupManager> PopupManager_;
    std::shared_ptr<IAPController<PlayerData>> IAPController_;
    ProductPtr _product;
    float _inAppDefaultPrice = 0;

  private:
    friend struct di::InjectAccess;
    void Construct(di::Optional<PopupManager> popupManager,
                   di::Optional<IAPController<PlayerData>> iapController);
};

}  // namespace pev
