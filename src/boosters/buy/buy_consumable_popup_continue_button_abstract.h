#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "economy/life/life_controller.h"
#include "economy/prices/consumable_price_initializer.h"
#include "foundation/models/player_data.h"
#include "foundation/player_data/consumable_data.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/text.h"
#include "ui/audio/audio_controller.h"
#include "ui/buttons/services/neighbour_services.h"
#include "ui/buttons/slider_menu/slider_menu_controller.h"
#include "ui/popup/popup.h"
#include "ui/popup/popup_manager.h"
#include "ui/toolkit/abstract_button_listener.h"

namespace pev {

// The continue button of a buy-with-coins popup. It shows the price read when it was
// created, sends a player short of coins to the shop, takes the coins through a transaction
// on the saved model, lets the subclass grant the goods and closes its popup. A click never
// throws: a failing step is logged and the button stays usable.
class BuyConsumablePopupContinueButtonAbstract : public AbstractButtonListener {
  public:
    static constexpr const char* kShopPopup = "Screen_InApp";
    static constexpr const char* kLifeShopPopup = "Popup_LifeShop";
    static constexpr std::int32_t kShopPage = 0;
    static constexpr const char* kNegativePrice =
        "BuyConsumablePopupContinueButton | The price of {0} is {1}; nothing is sold.";
    static constexpr const char* kClickFailed =
        "BuyConsumablePopupContinueButton | The purchase of {0} failed: ";

    // The popup that holds this button.
    engine::Ref<Popup> buyBoosterPopup;

    std::int32_t Price() const { return _price; }
    engine::Text* PriceText() const { return _priceText.Get(); }

  protected:
    // The creation hook: the click, then the price read once and written into the label.
    void Awake() override;
    void OnClickListener() override;

    // The source of the coin-spend report.
    virtual std::string _boosterName() const = 0;
    // The source of the store-open report.
    virtual std::string GetStoreOpenEventSource() const = 0;
    virtual std::int32_t GetConsumablePrice() const = 0;
    // Grants what was bought; runs only after the payment was committed.
    virtual void AddBoughtConsumables() = 0;
    // Asked before any coin is taken: false ends the click there (the goods would grant
    // nothing); the subclass has then answered the click itself.
    virtual bool CanSell() { return true; }

    // The current price table; never null once the container has filled the button.
    const ConsumablePrice* Prices() const;

    std::shared_ptr<pev::PlayerData> PlayerData;
    std::shared_ptr<pev::PlayerData> UIPlayerData;
    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<ConsumablePriceInitializer> consumablePrice;
    std::shared_ptr<LifeController> lifeController;
    std::shared_ptr<di::SignalBus> SignalBus;
    engine::Ref<engine::Text> _priceText;
    std::int32_t _price = 0;
    engine::Ref<SliderMenuController> _sliderMenuController;
    std::shared_ptr<IStoreOpenEventSender> _storeOpenEventSender;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<pev::PlayerData> playerData,
                   di::WithId<"UIPlayerData", std::shared_ptr<pev::PlayerData>> uiPlayerData,
                   std::shared_ptr<PopupManager> popupManager,
                   std::shared_ptr<ConsumablePriceInitializer> consumablePrice,
                   di::Optional<LifeController> lifeController,
                   di::Optional<SliderMenuController> sliderMenuController,
                   di::Optional<IStoreOpenEventSender> storeOpenEventSender,
                   std::shared_ptr<di::SignalBus> signalBus);

    void Purchase();
    void SendToShop();
    void ClosePopup();
};

}  // namespace pev
