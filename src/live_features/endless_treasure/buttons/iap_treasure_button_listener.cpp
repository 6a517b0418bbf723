/*
 * Turns a tap on the paid step's button into a store purchase. The step and the turn are handed
 * over first; a tap is then checked against the turn and either refused or passed to the store
 * with the step's reward and sale key. Progress is not changed here: the key lets the data
 * controller decide on delivery whether the chain moves on.
 */
#include "live_features/endless_treasure/buttons/iap_treasure_button_listener.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "foundation/connectivity/internet_connection_listener.h"
#include "live_features/endless_treasure/buttons/free_treasure_button_listener.h"
#include "live_features/endless_treasure/controller/endless_treasure_data_controller.h"
#include "live_features/endless_treasure/controller/endless_treasure_system_controller.h"
#include "live_features/endless_treasure/data/endless_treasure_data_model.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"

namespace pev {

void IAPTreasureButtonListener::Construct(
    di::Optional<PopupManager> popupManager, di::Optional<IAPController<PlayerData>> iapController,
    std::shared_ptr<FlyTextProvider> animationTextProvider,
    std::shared_ptr<EndlessTreasureSystemController> endlessTreasureSystemController,
    std::shared_ptr<EndlessTreasureDataController> endlessTreasureDataController,
    std::shared_ptr<EndlessTreasureDataModel> endlessTreasureDataModel,
    std::shared_ptr<AudioController> audioController,
    di::Optional<INetworkConnectionChecker> connectionChecker) {
    PopupManager_ = std::move(popupManager).Get();
    IAPController_ = std::move(iapController).Get();
    _animationTextProvider = std::move(animationTextProvider);
    _endlessTreasureSystemController = std::move(endlessTreasureSystemController);
    _endlessTreasureDataController = std::move(endlessTreasureDataController);
    _endlessTreasureDataModel = std::move(endlessTreasureDataModel);
    _treasureAudio = std::move(audioController);
    _connectionChecker = std::move(connectionChecker).Get();
}

void IAPTreasureButtonListener::SetEndlessTreasureStepDataModel(
    const EndlessTreasureStepDataModel& step) {
    // The button keeps its own copy, so the caller's step need not outlive this call.
    _stepDataModel = step.Copy();
    SetProduct(step.ProductIdForPlatform());
}

void IAPTreasureButtonListener::SetOnClickListener(bool availableToClaim, std::int32_t position) {
    _turn.Set(availableToClaim, position);
}

bool IAPTreasureButtonListener::CanConnect() const {
    // An injected checker decides alone; otherwise the global listener is asked. With neither
    // present the answer is true, so a missing check does not block the sale.
    if (_connectionChecker) return _connectionChecker->CanConnect();
    auto* listener = InternetConnectionListener::Instance();
    return !listener || listener->CanConnect();
}

void IAPTreasureButtonListener::OnClickListener() {
    if (!_turn.CanClaim(_endlessTreasureDataModel.get())) {
        EndlessTreasureRefusal::Refuse(_animationTextProvider.get(), animationTextPosition.Get(),
                                       _treasureAudio.get(), lockObjectAnimator.Get(),
                                       lockObjectAnimationParent.Get());
        return;
    }
    BuyInApp();
}

void IAPTreasureButtonListener::CannotBeCollectedActions(const char* localizationKey) {
    EndlessTreasureRefusal::ShowText(_animationTextProvider.get(), animationTextPosition.Get(),
                                     localizationKey);
}

// Does not ask the turn itself; OnClickListener does that beforehand. Connection, store and step
// are checked in that order, and the first one that fails ends the call.
void IAPTreasureButtonListener::BuyInApp() {
    try {
        if (!CanConnect()) {
            CannotBeCollectedActions(NO_INTERNET);
            return;
        }
        if (!IAPController_ || !IAPController_->IsInitialized()) {
            if (PopupManager_) PopupManager_->OpenPopup(kNoConnectionPopup, true);
            return;
        }
        // The reward and both controllers are dereferenced below, so a gap here ends in the catch
        // block as a log entry, before any event or purchase.
        if (!_stepDataModel || !_stepDataModel->ConsumableDataRewards ||
            !_endlessTreasureSystemController || !_endlessTreasureDataController)
            throw std::logic_error("the button has no step");
        // Sent before the purchase starts, so listeners already have the popup source and step
        // number when the store is called.
        _endlessTreasureSystemController->SetEventAnalyticAdditionalParameters();
        // The sale key is built from the position given with the turn: treasure "Three", finish
        // 1700000000 and position 4 give "Three|1700000000|4". On delivery it is compared with the
        // key of the current position.
        IAPController_->OnPurchaseClicked(_stepDataModel->ProductIdForPlatform(),
                                          *_stepDataModel->ConsumableDataRewards,
                                          _endlessTreasureDataController->SaleKey(_turn._position));
        _endlessTreasureSystemController->SendPopupClickEvent();
    } catch (const std::exception& e) {
        engine::Debug::LogException(std::runtime_error(Format(kBuyException, e.what())));
    }
}

void IAPTreasureButtonListener::SetPriceTextViaLocalizedPrice() {
    // Without a store controller the text stays as it was.
    if (IAPController_) SetText(IAPController_->GetProductPriceString(productID));
}

}  // namespace pev
