/*
 * Turns store events and the end of the countdown into steps on the running offer, tier changes
 * and notifications. Purchases and restores meet in RecordPurchase, which ignores products the
 * running offer does not claim. The countdown's end is refused while the stored finish lies ahead;
 * otherwise the offer ends, listeners are told, and an offer that went unbought may lower the
 * tier.
 */
#include "offers/core/offer_system_controller.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "platform/engine/debug.h"

namespace pev {

OfferSystemController::OfferSystemController(
    std::shared_ptr<IAPController<PlayerData>> iapController,
    std::shared_ptr<TierManager> tierManager, std::shared_ptr<OfferHandler> offerHandler,
    std::shared_ptr<OffersDataModel> offersDataModel)
    : _tierManager(std::move(tierManager)),
      _iapController(std::move(iapController)),
      _offerHandler(std::move(offerHandler)),
      _offersDataModel(std::move(offersDataModel)) {
    // With no store controller the countdown and availability calls still work; the object just
    // hears of no purchases.
    if (!_iapController) return;
    purchaseSucceeded_ = _iapController->OnPurchaseSucceededAction().Subscribe(
        [this](const ProductPtr& product, double price, const std::string& currency) {
            OnPurchaseSucceeded(product, price, currency);
        });
    purchaseFailed_ = _iapController->OnPurchaseFailedAction().Subscribe(
        [this](const ProductPtr& product, const std::string& reason, const std::string& message) {
            OnPurchaseFailed(product, reason, message);
        });
    purchaseRestored_ = _iapController->OnPurchaseRestoredAction().Subscribe(
        [this](const ConsumableData& data, const std::string& id, bool autoRestore) {
            OnPurchaseRestored(data, id, autoRestore);
        });
}

void OfferSystemController::Dispose() {
    // The handlers capture `this`, so they must be detached before the object goes; the destructor
    // calls Dispose for that.
    purchaseSucceeded_.Reset();
    purchaseFailed_.Reset();
    purchaseRestored_.Reset();
}

void OfferSystemController::RecordPurchase(const std::string& productID, bool restored) {
    // Read before the steps below, so the tier is raised for the kind that sold the product even
    // if those steps change the running offer.
    const CanPurchaseSucceededModel model = _offerHandler->CanPurchaseSucceeded(productID);
    if (!model.CanPurchase) return;
    if (restored) {
        OnOnOfferRestoreSucceededAction();
        _offerHandler->PurchaseRestored();
    } else {
        _offerHandler->PurchaseSucceeded();
        OnOnOfferPurchaseSucceededAction();
    }
    // Only the offer's first purchase raises the tier.
    if (_offersDataModel->PurchasedCount() < 2 && model.Type)
        _tierManager->IncreaseTierLevel(model.Type->name);
}

void OfferSystemController::OnPurchaseSucceeded(const ProductPtr& product, double,
                                                const std::string&) {
    try {
        // A null product takes the same logged path as a standard exception from the steps, so
        // neither reaches the store's event.
        if (!product) throw std::invalid_argument("no product");
        RecordPurchase(product->ProductID(), false);
    } catch (const std::exception& e) {
        engine::Debug::LogException(std::runtime_error(fmt::format(kPurchaseException, e.what())));
    }
}

void OfferSystemController::OnPurchaseRestored(const ConsumableData&, const std::string& productID,
                                               bool) {
    try {
        RecordPurchase(productID, true);
    } catch (const std::exception& e) {
        engine::Debug::LogException(std::runtime_error(fmt::format(kRestoreException, e.what())));
    }
}

bool OfferSystemController::OnTimerFinished() {
    if (_offerHandler->IsStoredOfferStillRemaining()) return false;
    IOfferController* ended = _offerHandler->GetActiveOfferController();
    // Copied before the handler runs, because ending the offer leads to a new selection, after
    // which the controller and the purchase flag may describe another offer.
    const std::string endedType = ended ? ended->GetOfferType().name : std::string();
    const bool wasBought = _offersDataModel->Purchased();
    _offerHandler->OnTimerFinished();
    OnOnOfferTimerFinished();
    // An empty type means no offer was running, so there is no tier to lower.
    if (!wasBought && !endedType.empty()) _tierManager->TryDecreaseTierLevel(endedType);
    return true;
}

void OfferSystemController::ControlAvailability() {
    // Listeners are told only when the holder answers true.
    if (_offerHandler->ControlAvailability()) onAvailabilityControl_.Invoke();
}

}  // namespace pev
