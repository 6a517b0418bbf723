#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/player_data/i_has_on_changed_event.h"
#include "offers/state/offers_state_models.h"
#include "platform/base/event.h"
#include "platform/base/json_fields.h"

namespace pev {

// The part every kind's persisted model shares; T is the kind's own model. A kind registers
// its fields with PEV_JSON_FIELDS_DERIVED after an alias of this base, so these come first.
template <class T>
class OfferTypeDataModel : public IHasOnChangedEvent<T> {
  public:
    using typename IHasOnChangedEvent<T>::OnChangeHandler;

    [[nodiscard]] Subscription OnChanged(OnChangeHandler handler) override {
        return onChanged_.Subscribe(std::move(handler));
    }

    // Starts an offer of the kind: clears the kind's own fields and calls the shared reset.
    virtual void ResetData(OffersDataModel& offersDataModel,
                           OffersNotificationDataModel& offersNotificationDataModel,
                           std::string_view type, std::int64_t startUnixSecond,
                           std::int64_t finishUnixSecond) = 0;
    virtual void OnPurchaseSuccess() = 0;

    bool Purchased() const { return _purchased; }
    std::int64_t CurrentOfferStartUtcUnixSeconds() const {
        return _currentOfferStartUtcUnixSeconds;
    }
    std::int64_t CurrentOfferFinishUtcUnixSeconds() const {
        return _currentOfferFinishUtcUnixSeconds;
    }

    void OnChangedInvoke(T& newData, const T& backup) { onChanged_.Invoke(newData, backup); }

    // The running-offer record is written first, the notification reset waits for its next
    // write, and the kind's own file is written last with the whole new state.
    void ResetData(OffersDataModel& offersDataModel,
                   OffersNotificationDataModel& offersNotificationDataModel, T& newData,
                   const T& backup, std::string_view type, std::int64_t startUnixSecond,
                   std::int64_t finishUnixSecond) {
        _purchased = false;
        _currentOfferStartUtcUnixSeconds = startUnixSecond;
        _currentOfferFinishUtcUnixSeconds = finishUnixSecond;
        offersDataModel.SetCurrentOffer(std::string(type), startUnixSecond, finishUnixSecond,
                                        false);
        offersNotificationDataModel.OnOfferReset();
        OnChangedInvoke(newData, backup);
    }

  protected:
    OfferTypeDataModel() = default;
    // Copies the values; listeners stay with the original.
    OfferTypeDataModel(const OfferTypeDataModel& other)
        : IHasOnChangedEvent<T>(),
          _purchased(other._purchased),
          _currentOfferStartUtcUnixSeconds(other._currentOfferStartUtcUnixSeconds),
          _currentOfferFinishUtcUnixSeconds(other._currentOfferFinishUtcUnixSeconds) {}
    OfferTypeDataModel& operator=(const OfferTypeDataModel&) = delete;

    bool _purchased = false;
    std::int64_t _currentOfferStartUtcUnixSeconds = 0;
    std::int64_t _currentOfferFinishUtcUnixSeconds = 0;

  private:
    Event<T&, const T&> onChanged_;

  public:
    PEV_JSON_FIELDS(OfferTypeDataModel, _purchased, _currentOfferStartUtcUnixSeconds,
                    _currentOfferFinishUtcUnixSeconds)
};

}  // namespace pev
