#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/save/save_file_names.h"
#include "offers/state/offer_type_data_model.h"
#include "offers/state/offers_state_models.h"
#include "offers/tiers/tier_manager.h"

namespace pev {

// The enchanted path's saved state, file "epdm": the start tier that chose the path, the
// current step, and the tier of the next paid step to buy. "_purchased": a paid step was
// bought in this offer (it never ends the offer).
class EnchantedPathDataModel : public OfferTypeDataModel<EnchantedPathDataModel> {
    using Base = OfferTypeDataModel<EnchantedPathDataModel>;

  public:
    EnchantedPathDataModel() = default;
    EnchantedPathDataModel(const EnchantedPathDataModel&) = default;
    EnchantedPathDataModel Copy() const { return *this; }

    std::int32_t CurrentEnchantedPathStartTier() const { return _currentEnchantedPathStartTier; }
    void SetCurrentEnchantedPathStartTier(std::int32_t value);
    std::int32_t CurrentStepProgress() const { return _currentStepProgress; }
    void SetCurrentStepProgress(std::int32_t value);
    std::int32_t CurrentEventTier() const { return _currentEventTier; }
    void SetCurrentEventTier(std::int32_t value);
    std::int32_t CurrentInnerTier() const { return _currentInnerTier; }
    void SetCurrentInnerTier(std::int32_t value);

    void ResetData(OffersDataModel& offersDataModel,
                   OffersNotificationDataModel& offersNotificationDataModel, std::string_view type,
                   std::int64_t startUnixSecond, std::int64_t finishUnixSecond) override;
    void OnPurchaseSuccess() override;
    // The inner tier moves on (after 4 comes 3); one write for the three fields.
    void OnEnchantedPurchaseSuccess(const TierManager& tierManager);

  private:
    template <class F>
    void Change(F&& assign) {
        const EnchantedPathDataModel backup = Copy();
        assign();
        OnChangedInvoke(*this, backup);
    }

    std::int32_t _currentEnchantedPathStartTier = 1;
    std::int32_t _currentStepProgress = 0;
    std::int32_t _currentEventTier = 0;
    std::int32_t _currentInnerTier = 1;

  public:
    PEV_JSON_FIELDS_DERIVED(EnchantedPathDataModel, Base, _currentEnchantedPathStartTier,
                            _currentStepProgress, _currentEventTier, _currentInnerTier)
};

namespace offers_state_names {
inline constexpr const char* kEnchantedPathDataHandler = "EnchantedPathDataHandler";
}  // namespace offers_state_names

class EnchantedPathDataHandler
    : public OffersStateDataHandler<EnchantedPathDataModel,
                                    &offers_state_names::kEnchantedPathDataHandler> {
  public:
    using OffersStateDataHandler::OffersStateDataHandler;
};

class EnchantedPathDataProvider
    : public OffersStateDataProvider<EnchantedPathDataModel, EnchantedPathDataHandler> {
  public:
    explicit EnchantedPathDataProvider(std::string fileName = SaveFileNames::EnchantedPathData)
        : OffersStateDataProvider(std::move(fileName)) {}
};

}  // namespace pev
