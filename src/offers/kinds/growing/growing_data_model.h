#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/save/save_file_names.h"
#include "offers/state/offer_type_data_model.h"
#include "offers/state/offers_state_models.h"

namespace pev {

// The growing offer's saved state, file "grwdm": how many packages of the start tier's series
// are bought (also the order number of the next one).
class GrowingDataModel : public OfferTypeDataModel<GrowingDataModel> {
    using Base = OfferTypeDataModel<GrowingDataModel>;

  public:
    GrowingDataModel() = default;
    GrowingDataModel(const GrowingDataModel&) = default;
    GrowingDataModel Copy() const { return *this; }

    std::int32_t CurrentOrderNumber() const { return _currentOrderNumber; }
    void SetCurrentOrderNumber(std::int32_t value);
    std::int32_t GrowingOfferUIOrder() const { return _growingOfferUIOrder; }
    void SetGrowingOfferUIOrder(std::int32_t value);
    std::int32_t CurrentGrowingStartTier() const { return _currentGrowingStartTier; }
    void SetCurrentGrowingStartTier(std::int32_t value);
    // Stored without a change event of its own: the offer start's reset writes it.
    void StoreStartTier(std::int32_t value) { _currentGrowingStartTier = value; }

    void ResetData(OffersDataModel& offersDataModel,
                   OffersNotificationDataModel& offersNotificationDataModel, std::string_view type,
                   std::int64_t startUnixSecond, std::int64_t finishUnixSecond) override;
    void OnPurchaseSuccess() override;
    // One more package bought; the series is done once `count` are.
    void OnGrowingOfferPurchaseSuccess(int count);

  private:
    std::int32_t _currentOrderNumber = 0;
    std::int32_t _growingOfferUIOrder = 0;
    std::int32_t _currentGrowingStartTier = 1;

  public:
    PEV_JSON_FIELDS_DERIVED(GrowingDataModel, Base, _currentOrderNumber, _growingOfferUIOrder,
                            _currentGrowingStartTier)
};

namespace offers_state_names {
inline constexpr const char* kGrowingDataHandler = "GrowingDataHandler";
}  // namespace offers_state_names

class GrowingDataHandler
    : public OffersStateDataHandler<GrowingDataModel, &offers_state_names::kGrowingDataHandler> {
  public:
    using OffersStateDataHandler::OffersStateDataHandler;
};

class GrowingDataProvider : public OffersStateDataProvider<GrowingDataModel, GrowingDataHandler> {
  public:
    explicit GrowingDataProvider(std::string fileName = SaveFileNames::GrowingData)
        : OffersStateDataProvider(std::move(fileName)) {}
};

}  // namespace pev
