#pragma once

#include <memory>
#include <optional>
#include <string>

#include "offers/core/active_offer_holder.h"

namespace pev {

// Whether a bought product belongs to the running offer, and that offer's kind.
class CanPurchaseSucceededModel {
  public:
    CanPurchaseSucceededModel(bool canPurchase, std::optional<OfferType> type)
        : CanPurchase(canPurchase), Type(std::move(type)) {}

    bool CanPurchase;
    std::optional<OfferType> Type;
};

// Forwards the purchase hub's events to the running offer's kind.
class OfferHandler {
  public:
    static constexpr const char* kNoActiveOffer = "OfferHandler | {0}: no offer is running.";

    explicit OfferHandler(std::shared_ptr<ActiveOfferHolder> activeOfferHolder)
        : _activeOfferHolder(std::move(activeOfferHolder)) {}

    CanPurchaseSucceededModel CanPurchaseSucceeded(const std::string& productID);
    void PurchaseSucceeded();
    void PurchaseRestored();
    void PurchaseFailed();
    // The kind's own end step, then the next selection.
    void OnTimerFinished();
    void OnOfferAnimationDone();

    IOfferController* GetActiveOfferController() const {
        return _activeOfferHolder->GetActiveOfferController();
    }
    IOfferDataConverter* GetActiveOfferDataConverter() const {
        return _activeOfferHolder->GetActiveOfferDataConverter();
    }
    IOfferController* GetLatestPurchasedOfferController() const {
        return _activeOfferHolder->GetLatestPurchasedOfferController();
    }
    bool ControlAvailability() { return _activeOfferHolder->ControlAvailability(); }
    // The finish stored in "odm" still lies ahead.
    bool IsStoredOfferStillRemaining() const;

  private:
    // The running offer's controller, or null with the caller logged.
    IOfferController* ActiveOrLogged(const char* operation) const;

    std::shared_ptr<ActiveOfferHolder> _activeOfferHolder;
};

}  // namespace pev
