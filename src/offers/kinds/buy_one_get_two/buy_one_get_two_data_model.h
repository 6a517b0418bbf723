/*
 * Keeps the progress of one offer run, together with the handler and provider types for its saved
 * state. The controller marks the paid package bought, then the animation done, then the free
 * rewards claimed, and the last also sets `_purchased`. The model does not check that order
 * itself. The flag setters report through Change, while the start tier is written silently.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/save/save_file_names.h"
#include "offers/state/offer_type_data_model.h"
#include "offers/state/offers_state_models.h"

namespace pev {

// The buy-one-get-two offer's saved state, file "bogtdm". "_purchased" means finished: the
// free rewards are claimed; the paid package being bought is "_isOfferDone".
class BuyOneGetTwoDataModel : public OfferTypeDataModel<BuyOneGetTwoDataModel> {
    using Base = OfferTypeDataModel<BuyOneGetTwoDataModel>;

  public:
    BuyOneGetTwoDataModel() = default;
    BuyOneGetTwoDataModel(const BuyOneGetTwoDataModel&) = default;
    BuyOneGetTwoDataModel Copy() const { return *this; }

    bool IsOfferDone() const { return _isOfferDone; }
    void SetIsOfferDone(bool value);
    std::int32_t CurrentBuyOneGetTwoStartTier() const { return _currentBuyOneGetTwoStartTier; }
    // Stored without a change event of its own: the offer start's reset writes it.
    void StoreStartTier(std::int32_t value) { _currentBuyOneGetTwoStartTier = value; }
    bool IsFreeConsumableClaimed() const { return _isFreeConsumableClaimed; }
    void SetIsFreeConsumableClaimed(bool value);
    bool IsAnimationDone() const { return _isAnimationDone; }
    void SetIsAnimationDone(bool value);

    // Clears the three flags before the base reset and does not touch the start tier itself, so
    // the controller can store that tier first.
    void ResetData(OffersDataModel& offersDataModel,
                   OffersNotificationDataModel& offersNotificationDataModel, std::string_view type,
                   std::int64_t startUnixSecond, std::int64_t finishUnixSecond) override;
    // Sets the finished mark, so it is not the call for the paid package; that one goes through
    // OnBuyOneGetTwoPurchaseSuccess.
    void OnPurchaseSuccess() override;
    void OnBuyOneGetTwoPurchaseSuccess() { SetIsOfferDone(true); }
    void OnBuyOneGetTwoAnimationDone() { SetIsAnimationDone(true); }
    void OnBuyOneGetTwoFreeConsumableClaimed();

  private:
    // Copies the whole model, runs `assign`, then passes the new and the old state to
    // OnChangedInvoke. There is no test for equality: setting true twice makes two calls.
    template <class F>
    void Change(F&& assign) {
        const BuyOneGetTwoDataModel backup = Copy();
        assign();
        OnChangedInvoke(*this, backup);
    }

    bool _isOfferDone = false;
    // The tier level when the run was reset. Purchases are checked against the tier manager's
    // present level, not this value.
    std::int32_t _currentBuyOneGetTwoStartTier = 0;
    bool _isFreeConsumableClaimed = false;
    bool _isAnimationDone = false;

  public:
    // Fields are listed by hand, so a new one has to be added here to be part of the JSON form.
    PEV_JSON_FIELDS_DERIVED(BuyOneGetTwoDataModel, Base, _isOfferDone,
                            _currentBuyOneGetTwoStartTier, _isFreeConsumableClaimed,
                            _isAnimationDone)
};

namespace offers_state_names {
// A named object because its address is the handler's template argument, and a string literal
// cannot be one.
inline constexpr const char* kBuyOneGetTwoDataHandler = "BuyOneGetTwoDataHandler";
}  // namespace offers_state_names

class BuyOneGetTwoDataHandler
    : public OffersStateDataHandler<BuyOneGetTwoDataModel,
                                    &offers_state_names::kBuyOneGetTwoDataHandler> {
  public:
    using OffersStateDataHandler::OffersStateDataHandler;
};

class BuyOneGetTwoDataProvider
    : public OffersStateDataProvider<BuyOneGetTwoDataModel, BuyOneGetTwoDataHandler> {
  public:
    explicit BuyOneGetTwoDataProvider(std::string fileName = SaveFileNames::BuyOneGetTwoData)
        : OffersStateDataProvider(std::move(fileName)) {}
};

}  // namespace pev
