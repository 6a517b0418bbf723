/*
 * Changes the price-tier model and builds the one a new player starts with. Single setters raise
 * one event each through ChangeAndRaise, while UpdateModel chains all five and adds a closing
 * event for the update as a whole.
 */
#include "offers/tiers/tier_data_model.h"

#include "offers/state/raise_changed.h"

#include "platform/base/device_clock.h"

namespace pev {

TierDataModel::TierDataModel(const TierDataModel& other)
    : IHasOnChangedEvent<TierDataModel>(),
      _tierLevel(other._tierLevel),
      _lastBoughtOfferTime(other._lastBoughtOfferTime),
      _lastBoughtOfferType(other._lastBoughtOfferType),
      _expiredOfferCount(other._expiredOfferCount),
      _mustTierDecreaseAtNextOffer(other._mustTierDecreaseAtNextOffer) {}

void TierDataModel::SetTierLevel(std::int32_t value) {
    ChangeAndRaise(*this, onChanged_, [&] { _tierLevel = value; });
}

void TierDataModel::SetLastBoughtOfferTime(const DateTime& value) {
    ChangeAndRaise(*this, onChanged_, [&] { _lastBoughtOfferTime = value; });
}

void TierDataModel::SetLastBoughtOfferType(std::string value) {
    ChangeAndRaise(*this, onChanged_, [&] { _lastBoughtOfferType = std::move(value); });
}

void TierDataModel::SetExpiredOfferCount(std::int32_t value) {
    ChangeAndRaise(*this, onChanged_, [&] { _expiredOfferCount = value; });
}

void TierDataModel::SetMustTierDecreaseAtNextOffer(bool value) {
    ChangeAndRaise(*this, onChanged_, [&] { _mustTierDecreaseAtNextOffer = value; });
}

void TierDataModel::UpdateModel(std::int32_t tierLevel, std::string offerType,
                                std::int32_t expiredOfferCounts, bool mustTierDecreaseAtNextOffer) {
    // Has to precede the first setter. Going from tier 2 to 3, the first event has old tier 2, the
    // next four have old tier 3, and the closing one has 2 again, so a listener comparing tiers
    // sees the step twice.
    const TierDataModel old = Copy();
    SetTierLevel(tierLevel);
    // Stamped on a decrease too, since TierManager uses this method in both directions.
    SetLastBoughtOfferTime(DeviceClock::Now());
    SetLastBoughtOfferType(std::move(offerType));
    SetExpiredOfferCount(expiredOfferCounts);
    SetMustTierDecreaseAtNextOffer(mustTierDecreaseAtNextOffer);
    onChanged_.Invoke(*this, old);
}

std::shared_ptr<TierDataModel> TierDataHandler::CreateDefaultData() {
    auto model = std::make_shared<TierDataModel>();
    // These values equal the member initialisers of TierDataModel, so a changed default has to be
    // changed in both places.
    model->SetTierLevel(1);
    model->SetLastBoughtOfferTime(DateTime::MinValue);
    model->SetLastBoughtOfferType("");
    model->SetExpiredOfferCount(0);
    model->SetMustTierDecreaseAtNextOffer(false);
    return model;
}

}  // namespace pev
