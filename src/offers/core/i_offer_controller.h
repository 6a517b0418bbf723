#pragma once

#include <cstdint>
#include <string>
#include <typeindex>

#include "foundation/player_data/consumable_data.h"
#include "platform/base/date_time.h"

namespace pev {

// The run-time type of a kind's controller. Its name is the kind name the whole offers system
// uses: stored in "odm" and "ofrts", and the key of the selection's priority table.
struct OfferType {
    std::type_index id;
    std::string name;

    friend bool operator==(const OfferType& a, const OfferType& b) { return a.id == b.id; }
};

// What the selection, the purchase hub and the views know of an offer kind.
class IOfferController {
  public:
    virtual ~IOfferController() = default;

    virtual DateTime StartDate() const = 0;
    virtual void SetStartDate(const DateTime& value) = 0;
    virtual DateTime FinishDate() const = 0;
    virtual void SetFinishDate(const DateTime& value) = 0;
    // The offer can be shown and bought now.
    virtual bool IsAvailable() = 0;
    // The kind has been started in this app run.
    virtual bool IsActive() const = 0;
    virtual void SetIsActive(bool value) = 0;
    virtual const OfferType& GetOfferType() const = 0;
    // The bought product belongs to this running offer.
    virtual bool CanPurchaseSucceeded(const std::string& productID) = 0;
    virtual void OnPurchaseSucceededActions() = 0;
    virtual void OnPurchaseRestoreSucceed() = 0;
    virtual void OnPurchaseFailedActions() = 0;
    virtual void OnTimerFinished() = 0;
    // With `isRemaining` the dates come back from the kind's own saved model.
    virtual void Initialize(bool isRemaining) = 0;
    // Starts a new offer of the kind with the current start and finish.
    virtual void Reset() = 0;
    virtual void ResetViaTestPopup() = 0;
    virtual std::string PopupName() const = 0;
    // Seconds left of the running offer; negative once it is over.
    virtual std::int64_t GetDuration() = 0;
    virtual void OnOfferAnimationDone() = 0;
    virtual bool IsActiveInDateRange() = 0;
    virtual void OnPurchaseCompletePopupClaimButtonClick() = 0;
    virtual void SendPopupOpenEvent(const std::string& source, const std::string& itemID) = 0;
    virtual void SendPopupClickEvent(const std::string& source, const std::string& itemID) = 0;
    virtual void SetEventAnalyticAdditionalParameters(const std::string& source) = 0;
    virtual void SendEarnVirtualCurrency(const ConsumableData& consumableData) = 0;
    virtual const std::string& Source() const = 0;
    virtual void SetSource(std::string value) = 0;
};

}  // namespace pev
