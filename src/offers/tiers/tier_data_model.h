#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/player_data/i_has_on_changed_event.h"
#include "foundation/save/data_handler.h"
#include "foundation/save/data_provider.h"
#include "foundation/save/save_file_names.h"
#include "platform/base/date_time.h"
#include "platform/base/event.h"
#include "platform/base/json_fields.h"

namespace pev {

// The one price tier of the offers, file "ofrts". Every setter writes; the time of the last
// change is kept for the run only.
class TierDataModel : public IHasOnChangedEvent<TierDataModel> {
  public:
    TierDataModel() = default;
    // Copies the values; listeners stay with the original.
    TierDataModel(const TierDataModel& other);
    TierDataModel& operator=(const TierDataModel&) = delete;

    [[nodiscard]] Subscription OnChanged(OnChangeHandler handler) override {
        return onChanged_.Subscribe(std::move(handler));
    }

    std::int32_t TierLevel() const { return _tierLevel; }
    void SetTierLevel(std::int32_t value);
    const DateTime& LastBoughtOfferTime() const { return _lastBoughtOfferTime; }
    void SetLastBoughtOfferTime(const DateTime& value);
    // Empty when no purchase raised the tier since the last decrease.
    const std::string& LastBoughtOfferType() const { return _lastBoughtOfferType; }
    void SetLastBoughtOfferType(std::string value);
    std::int32_t ExpiredOfferCount() const { return _expiredOfferCount; }
    void SetExpiredOfferCount(std::int32_t value);
    bool MustTierDecreaseAtNextOffer() const { return _mustTierDecreaseAtNextOffer; }
    void SetMustTierDecreaseAtNextOffer(bool value);

    // Five setter writes, then one more whose old copy is the state before the update, so the
    // last write holds the whole new state.
    void UpdateModel(std::int32_t tierLevel, std::string offerType, std::int32_t expiredOfferCounts,
                     bool mustTierDecreaseAtNextOffer);

    TierDataModel Copy() const { return TierDataModel(*this); }

  private:
    std::int32_t _tierLevel = 1;
    DateTime _lastBoughtOfferTime = DateTime::MinValue;
    std::string _lastBoughtOfferType;
    std::int32_t _expiredOfferCount = 0;
    bool _mustTierDecreaseAtNextOffer = false;
    Event<TierDataModel&, const TierDataModel&> onChanged_;

  public:
    PEV_JSON_FIELDS(TierDataModel, _tierLevel, _lastBoughtOfferType, _expiredOfferCount,
                    _mustTierDecreaseAtNextOffer)
};

class TierDataHandler : public DataHandler<TierDataModel> {
  public:
    static constexpr const char* kName = "TierDataHandler";

    explicit TierDataHandler(std::string_view fileName) : DataHandler(fileName) {}
    std::string_view Name() const override { return kName; }

  protected:
    // Set before anything listens, so a new player's tier is not written yet.
    std::shared_ptr<TierDataModel> CreateDefaultData() override;
};

class TierDataProvider : public DataProvider<TierDataModel> {
  public:
    explicit TierDataProvider(std::string fileName = SaveFileNames::TierData)
        : _fileName(std::move(fileName)) {
        PrepareDataHandler();
    }

  protected:
    void PrepareDataHandler() override { InitData(std::make_unique<TierDataHandler>(_fileName)); }

  private:
    std::string _fileName;
};

}  // namespace pev
