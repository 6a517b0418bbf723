/*
 * Passes purchase, restore, failure, countdown and animation events to the controller of the
 * running offer, which it asks the holder for anew at each call. With no such offer these events
 * are logged and dropped, except that the end of the countdown still reaches the holder. After a
 * purchase or restore the controller acts first, then the holder sets its latest purchased
 * controller.
 */
#include "offers/core/offer_handler.h"

#include <fmt/format.h>

#include "platform/engine/debug.h"

namespace pev {

IOfferController* OfferHandler::ActiveOrLogged(const char* operation) const {
    IOfferController* active = _activeOfferHolder->GetActiveOfferController();
    if (!active) engine::Debug::LogError(fmt::format(kNoActiveOffer, operation));
    return active;
}

CanPurchaseSucceededModel OfferHandler::CanPurchaseSucceeded(const std::string& productID) {
    IOfferController* active = _activeOfferHolder->GetActiveOfferController();
    // Answers quietly where the event calls log; the empty type tells the caller that no offer was
    // running.
    if (!active) return CanPurchaseSucceededModel(false, std::nullopt);
    // The type is filled even when the product is not the offer's, so callers must test
    // CanPurchase, not Type.
    return CanPurchaseSucceededModel(active->CanPurchaseSucceeded(productID),
                                     active->GetOfferType());
}

void OfferHandler::PurchaseSucceeded() {
    IOfferController* active = ActiveOrLogged("PurchaseSucceeded");
    if (!active) return;
    active->OnPurchaseSucceededActions();
    _activeOfferHolder->SetLatestPurchasedOfferController();
}

void OfferHandler::PurchaseRestored() {
    IOfferController* active = ActiveOrLogged("PurchaseRestored");
    if (!active) return;
    active->OnPurchaseRestoreSucceed();
    _activeOfferHolder->SetLatestPurchasedOfferController();
}

void OfferHandler::PurchaseFailed() {
    if (IOfferController* active = ActiveOrLogged("PurchaseFailed"))
        active->OnPurchaseFailedActions();
}

void OfferHandler::OnTimerFinished() {
    if (IOfferController* active = ActiveOrLogged("OnTimerFinished")) active->OnTimerFinished();
    // With nothing running a selection is still due.
    _activeOfferHolder->OnTimerFinished();
}

bool OfferHandler::IsStoredOfferStillRemaining() const {
    return _activeOfferHolder->IsStoredOfferStillRemaining();
}

void OfferHandler::OnOfferAnimationDone() {
    if (IOfferController* active = ActiveOrLogged("OnOfferAnimationDone"))
        active->OnOfferAnimationDone();
}

}  // namespace pev
