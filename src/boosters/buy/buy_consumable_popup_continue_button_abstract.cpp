/*
 * Carries a coin purchase from the click to the closed popup. Awake caches the price, and every
 * click then has to pass the price sign, the subclass's CanSell and the coin balance before a
 * transaction takes coins from the saved model. Only a committed payment is reported, repeated on
 * the display copy and followed by the subclass's grant. Construct has to run before Awake,
 * because the price is read from the injected table there and not again at the click.
 */
#include "boosters/buy/buy_consumable_popup_continue_button_abstract.h"

#include <exception>
#include <utility>

#include "economy/life/life_controller.h"
#include "economy/prices/consumable_price_initializer.h"
#include "foundation/player_data/consumable_names.h"
#include "foundation/player_data/transaction.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "startup/scenes/scene_listener.h"
#include "startup/signals/analytics_signals.h"
#include "ui/buttons/slider_menu/slider_menu_controller.h"

namespace pev {

void BuyConsumablePopupContinueButtonAbstract::Construct(
    std::shared_ptr<pev::PlayerData> playerData,
    di::WithId<"UIPlayerData", std::shared_ptr<pev::PlayerData>> uiPlayerData,
    std::shared_ptr<PopupManager> popupManager,
    std::shared_ptr<ConsumablePriceInitializer> consumablePriceInitializer,
    di::Optional<LifeController> lifeControllerService,
    di::Optional<SliderMenuController> sliderMenuController,
    di::Optional<IStoreOpenEventSender> storeOpenEventSender,
    std::shared_ptr<di::SignalBus> signalBus) {
    PlayerData = std::move(playerData);
    UIPlayerData = std::move(uiPlayerData).Get();
    _popupManager = std::move(popupManager);
    consumablePrice = std::move(consumablePriceInitializer);
    lifeController = std::move(lifeControllerService).Get();
    _sliderMenuController = engine::Ref<SliderMenuController>(sliderMenuController.Get().get());
    _storeOpenEventSender = std::move(storeOpenEventSender).Get();
    SignalBus = std::move(signalBus);
}

const ConsumablePrice* BuyConsumablePopupContinueButtonAbstract::Prices() const {
    if (!consumablePrice) return nullptr;
    return consumablePrice->CurrentData().get();
}

void BuyConsumablePopupContinueButtonAbstract::Awake() {
    AbstractButtonListener::Awake();
    _price = GetConsumablePrice();
    _priceText = gameObject()->GetComponentInChildren<engine::Text>(true);
    // The label is optional: without one the button still sells at the cached price.
    if (_priceText) _priceText->SetText(std::to_string(_price));
}

void BuyConsumablePopupContinueButtonAbstract::OnClickListener() {
    // A throwing listener would stop the button's later listeners (the click sound).
    try {
        Purchase();
    } catch (...) {
        engine::Debug::LogError(Format(kClickFailed, _boosterName()));
        engine::Debug::LogException(std::current_exception());
    }
}

void BuyConsumablePopupContinueButtonAbstract::Purchase() {
    if (!PlayerData) return;
    // A negative price would pay the player for taking the goods.
    if (_price < 0) {
        engine::Debug::LogError(Format(kNegativePrice, _boosterName(), _price));
        return;
    }
    if (!CanSell()) return;
    // A player with no coin item counts as holding 0.
    auto coins = PlayerData->ConsumableData().Item(ConsumableNames::VirtualCurrency);
    const std::int64_t amount = coins ? coins->Amount() : 0;
    // Holding exactly the price is enough: at a price of 900, 900 coins buy and 899 lead to the
    // shop.
    if (amount < _price) {
        SendToShop();
        return;
    }

    // One change set serves the transaction, the report and the display copy, so all three carry
    // the same amount.
    ConsumableData payment{
        ConsumableItem(ConsumableNames::VirtualCurrency, _price, ConsumableItem::kNoCap)};
    // If the commit is refused, nothing is reported or granted, but the popup is still closed
    // below.
    if (Transaction<ConsumableData>(PlayerData->ConsumableData()).RemoveThenCommit(payment)) {
        if (SignalBus) {
            IAnalyticVirtualCurrencyEvent::SpendVirtualCurrency spent;
            spent.Source = _boosterName();
            // The report gets its own copy, since payment is used again for the display copy.
            spent.ConsumableData = payment.Copy();
            SignalBus->Fire(spent);
        }
        if (UIPlayerData) UIPlayerData->ConsumableData().Remove(payment);
        AddBoughtConsumables();
    }
    ClosePopup();
}

void BuyConsumablePopupContinueButtonAbstract::SendToShop() {
    // On the map the shop is a page of the slider menu, so the popups covering it are closed
    // first; elsewhere it opens as a popup on top of the current one.
    if (SceneListener::IsActiveSceneMap()) {
        if (_popupManager) _popupManager->CloseAllPopups();
        if (_sliderMenuController) _sliderMenuController->SlideScreen(kShopPage);
    } else if (_popupManager) {
        _popupManager->OpenPopupAdditively(kShopPopup, true);
    }
    // Sent on both routes, after the shop was asked to open.
    if (_storeOpenEventSender) _storeOpenEventSender->SendStoreOpenEvent(GetStoreOpenEventSource());
}

void BuyConsumablePopupContinueButtonAbstract::ClosePopup() {
    if (!_popupManager || !buyBoosterPopup) return;
    // In a level the life shop stays open after a refill.
    if (buyBoosterPopup->name() == kLifeShopPopup && !SceneListener::IsActiveSceneMap()) return;
    _popupManager->ClosePopup(buyBoosterPopup.Get());
}

}  // namespace pev
